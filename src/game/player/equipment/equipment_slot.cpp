/*
 * Computes what an equipment slot itself gives its wearer, apart from the item in it: bonuses for
 * level, section grade and stars, and those of the jewels in its sockets. `UpdateByStorage` takes
 * a server record and passes it on to the setters, which rebuild the modifiers in `stats_` by
 * source and mark the score as stale. `ParentChara` must be set before the stats are first asked
 * for, as its class selects the table rows. Costs and the score are derived from the same state.
 */
#include "game/player/equipment/equipment_slot.h"

#include <algorithm>
#include <array>

#include "data/conditions/data_parser_helper.h"
#include "data/prototype_storage.h"
#include "engine/core/text.h"
#include "game/character/entity_level.h"
#include "game/character/player.h"
#include "game/events.h"
#include "game/player/equipment/equipment_slot_database.h"
#include "game/player/equipment/equipment_slots.h"
#include "game/player/items/item_manager.h"
#include "game/player/player_manager.h"
#include "shell/notify_mgr.h"

namespace tavu {
namespace {

using LevelRow = equipslot_levelup_config;
using StarRow = equipslot_star_up_config;

// By slot kind, from the weapon on.
constexpr std::array kLevelColumns = {&LevelRow::effect1, &LevelRow::effect2, &LevelRow::effect3, &LevelRow::effect4,
                                      &LevelRow::effect5, &LevelRow::effect6, &LevelRow::effect7, &LevelRow::effect8};
// One column fewer than for levels, so the last kind with a level gain has no star bonus.
constexpr std::array kStarColumns = {&StarRow::effect1, &StarRow::effect2, &StarRow::effect3, &StarRow::effect4,
                                     &StarRow::effect5, &StarRow::effect6, &StarRow::effect7};

/// Empty for a kind that has no column.
template <class Row, std::size_t Count>
std::string_view Column(const Row& row, const std::array<std::string Row::*, Count>& columns, EquipmentSlotType type) {
  // The kinds count from 1 and the columns from 0. Kind 8 has index 7, which is the last level
  // column but past the star columns, so it gets an empty text there.
  const int index = static_cast<int>(type) - 1;
  return index >= 0 && index < std::ssize(columns) ? row.*columns[index] : std::string_view();
}

float Gain(const LevelRow& row, EquipmentSlotType type) { return ParseFloat(Column(row, kLevelColumns, type)); }

/// The rows of one class from level `first` to level `last`, in table order.
std::vector<Ref<LevelRow>> LevelRows(CharacterClassType classType, int first, int last) {
  return PrototypeStorage::Instance().dict_equipslot_levelup_config.FindAll([&](const LevelRow& row) {
    return row.career == static_cast<int>(classType) && row.level >= first && row.level <= last;
  });
}

}  // namespace

void JewelSlot::SetJewel(const Ref<Jewel>& jewel) {
  if (jewel == jewel_) return;
  // Set before the signal, because the slot listens to it and adds up the jewels again from its
  // sockets.
  jewel_ = jewel;
  OnEquip.Raise({EquipSlot, SlotId, jewel});
}

void JewelSlot::Recycle() {
  OnEquip.Clear();
  if (jewel_) std::exchange(jewel_, nullptr)->Recycle();
}

// The total up to and including `level`: with gains of 10, 12 and 15 for levels 1 to 3, level 3
// gives 37.
float EquipmentSlot::GetEquipmentSlotStat(CharacterClassType classType, EquipmentSlotType slotType, int level) {
  float sum = 0;
  for (const Ref<LevelRow>& row : LevelRows(classType, 0, level)) sum += Gain(*row, slotType);
  return sum;
}

// The gain of that one level, which is 15 for level 3 in the same example; 0 without a row.
float EquipmentSlot::GetStatValue(CharacterClassType classType, EquipmentSlotType slotType, int level) {
  const std::vector<Ref<LevelRow>> rows = LevelRows(classType, level, level);
  return rows.empty() ? 0 : Gain(*rows.front(), slotType);
}

int EquipmentSlot::GetSectionStat(CharacterClassType classType, EquipmentSlotType slotType, int grade) {
  int sum = 0;
  for (const Ref<equipslot_upgrade_config>& row : PrototypeStorage::Instance().dict_equipslot_upgrade_config) {
    // A row holds what is gained by leaving its grade, so the current grade's row doesn't count
    // yet. At grade 2, the rows of grades 0 and 1 are added.
    if (row->part == static_cast<int>(slotType) && row->career == static_cast<int>(classType) && row->grade < grade)
      sum += row->effect_value;
  }
  return sum;
}

EquipmentSlot::EquipmentSlot(EquipmentSlotType slotType) : SlotType(slotType) {
  const Ref<EquipmentSlotAsset> asset = EquipmentSlotDatabase::Instance().GetById(static_cast<int>(slotType));
  if (!asset) return;
  Name = asset->Name;
  StatType = asset->StatType;
  LevelRatio = asset->LevelRatio;
  LevelMaxRatio = asset->LevelMaxRatio;
}

CharacterClassType EquipmentSlot::WearerClass() const {
  return ParentChara ? ParentChara->ClassType : CharacterClassType::None;
}

void EquipmentSlot::SetEquipment(const Ref<Equipment>& equipment) {
  if (equipment == equipment_) return;
  // The level bonus depends on whether an item is worn, not on which one. It changes when the slot
  // is filled or emptied, but not when one item replaces another, and not at level and grade 0.
  const bool levelBonusChanges = (level_ > 0 || grade_ > 0) && !(equipment && equipment_);
  equipment_ = equipment;
  if (levelBonusChanges) UpdateStatValue();
  OnEquipmentChange.Raise(*this);
}

void EquipmentSlot::SetLevel(int level) {
  if (level == level_) return;
  // Held to the maximum: 60 with a maximum of 50 is stored as 50. Raise the maximum first when
  // both change.
  level_ = std::min(level, levelMax_);
  UpdateStatValue();
  OnLevelChange.Raise();
}

void EquipmentSlot::SetLevelMax(int levelMax) {
  if (levelMax == levelMax_) return;
  levelMax_ = levelMax;
  UpdateStatValue();
  OnLevelMaxChange.Raise();
}

// Made at the first call with the wearer and class of that moment.
EquipmentStats& EquipmentSlot::Stats() {
  if (stats_) return *stats_;
  stats_ = EquipmentStats::Create();
  stats_->InitWithCharacter(ParentChara);
  stats_->ConfigurateStats(static_cast<int>(WearerClass()));
  return *stats_;
}

void EquipmentSlot::UpdateStatValue() {
  EquipmentStats& stats = Stats();
  // The bonuses are removed by source and added anew, so repeated calls don't pile up. Star
  // bonuses have a source of their own and stay.
  stats.ClearAllModifiersBySource(StatModifierSource::EquipmentSlot, false);
  // A slot without an item gives no level or section bonus, though its jewels still count.
  if (StatType != ActorStatType::None && equipment_) {
    // The section bonus is what the slot panels promise for a section-up, so the wearer gets it too.
    const float bonus = GetEquipmentSlotStat(WearerClass(), SlotType, level_) +
                        static_cast<float>(GetSectionStat(WearerClass(), SlotType, grade_));
    if (bonus > 0) stats.AddBonus(StatType, bonus, StatModifierSource::EquipmentSlot);
  }
  stats.ClearAllModifiersBySource(StatModifierSource::Jewel, false);
  AddJewelBonuses();
  stats.UpdateAllStatModifiers();
  OnEquipmentSlotUpdate.Raise(*this);
  scoreDirty_ = true;
}

void EquipmentSlot::AddJewelBonuses() {
  for (const Ref<JewelSlot>& socket : jewelSlots_) {
    if (!socket->jewel()) continue;
    for (const Ref<ActorAttribute>& stat : socket->jewel()->Stats().Stats()) {
      // The slot gets copies, so removing them later leaves the jewel's own modifiers alone.
      for (const Ref<StatModifier>& bonus : stat->StatMods())
        Stats().AddModifier(stat->StatType, bonus->Clone(), false);
    }
  }
}

int EquipmentSlot::SlotScore() {
  // The flag is cleared and the score stored before the broadcast, so a listener that asks for the
  // score gets the new one and doesn't start another round.
  if (!std::exchange(scoreDirty_, false)) return score_;
  const int previous = std::exchange(score_, Stats().ScoreFor(WearerClass()));
  if (score_ != previous && ParentChara && ParentChara->IsLocalPlayer()) {
    NotifyMgr::Broadcast(Events::GameEquipmentSlotScoreUpdate, SlotType);
  }
  return score_;
}

Ref<JewelSlot> EquipmentSlot::GetJewelSlot(int slot) {
  if (slot < 0 || slot >= kJewelSlotCount) return nullptr;
  // Sockets are made on demand and in order: asking for index 2 of an empty list makes 0, 1 and 2,
  // so a socket's `SlotId` equals its index.
  while (std::ssize(jewelSlots_) <= slot) {
    const auto socket = MakeRef<JewelSlot>();
    socket->SlotId = static_cast<int>(jewelSlots_.size());
    socket->EquipSlot = SlotType;
    socket->OnEquip.Add(this, &EquipmentSlot::UpdateStatValue);
    jewelSlots_.push_back(socket);
  }
  return jewelSlots_[slot];
}

bool EquipmentSlot::CheckUnlockJewelSlot(int slot) {
  const Ref<JewelSlot> socket = GetJewelSlot(slot);
  if (!socket || !socket->Locked) return false;
  // The rows count sockets from 1. The level and rebirth that they ask for are checked against the
  // local player, not the wearer.
  const Ref<jewelslot_unlock_config> row = PrototypeStorage::Instance().dict_jewelslot_unlock_config.Get(slot + 1);
  const Ref<Player> me = PlayerManager::LocalPlayer();
  return row && me && me->Level().Level() >= row->level && me->RebirthLevel() >= row->reborn;
}

const std::vector<CostCollection>& EquipmentSlot::LevelUpCost() {
  // Rebuilt when marked stale, so the returned reference changes its contents at a later call.
  if (!std::exchange(levelUpCostsStale_, false)) return levelUpCosts_;
  std::vector<Ref<LevelRow>> rows = LevelRows(WearerClass(), level_ + 1, levelMax_);
  // The rows come in table order; sorted, the first cost is that of the next level that has a row.
  std::ranges::stable_sort(rows, {}, [](const Ref<LevelRow>& row) { return row->level; });
  levelUpCosts_.clear();
  for (const Ref<LevelRow>& row : rows) levelUpCosts_.push_back(ItemManager::CreateCostByString(row->levelup_cost));
  return levelUpCosts_;
}

void EquipmentSlot::UpdateJewelSlotByPrototype() {
  jewelSlotUnlockCosts_.Clear();
  const auto open = std::ranges::count_if(jewelSlots_, [](const Ref<JewelSlot>& socket) { return !socket->Locked; });
  for (const Ref<jewelslot_unlock_config>& row : PrototypeStorage::Instance().dict_jewelslot_unlock_config) {
    // The price of the next socket: with 2 open, the rows for slot 3.
    if (row->slot_num == open + 1) jewelSlotUnlockCosts_.AddCosts(row->slot_cost);
  }
}

// Needs a wearer, whose level sets the maximum. The order matters: the grade is stored before the
// level, so the recalculation sees both, and the maximum is set before the level, or a new level
// could be cut to the old maximum.
void EquipmentSlot::UpdateByStorage(const equipslot_info& info) {
  UID = info.id;
  const int grade = std::exchange(grade_, info.grade);
  SetLevelMax(ParentChara->Level().Level());
  const int level = level_;
  SetLevel(info.level);
  // A changed level has already brought the new grade in. With the level still at 30 and the grade
  // going from 1 to 2, `SetLevel` does nothing and the bonus is renewed here.
  if (grade != grade_ && level == level_) UpdateStatValue();
  Locked = info.locked > 0;
  // A negative suit is stored as 0, which stands for none.
  equipmentSet.Setup(std::max(info.suit, 0), SlotType);
  if (info.suit > 0) ParentChara->equipmentSlots().AddEquipmentSet(equipmentSet);
  UpdateStar(info.star);
  UpdateJewels(info);
  upgradeCost_.Clear();
  const int career = static_cast<int>(WearerClass());
  if (const Ref<equipslot_upgrade_config> section =
          PrototypeStorage::Instance().dict_equipslot_upgrade_config.Find([&](const equipslot_upgrade_config& row) {
            return row.part == static_cast<int>(SlotType) && row.career == career && row.grade == grade_;
          })) {
    upgradeCost_.AddCosts(section->upgrade_cost);
  }
  UpgradeLevelupByPrototype();
  // Must follow `UpdateJewels`, which decides the sockets that are open.
  UpdateJewelSlotByPrototype();

  // Putting an item on is left to the item records.
  if (!equipment_ || equipment_->UId == info.item_id) return;
  // Id 0 empties the slot. Any other mismatch is logged and the item stays.
  if (info.item_id == 0) {
    SetEquipment(nullptr);
  } else {
    LogInfo("Equipment Slot Equipment Error");
  }
}

void EquipmentSlot::UpdateStar(int star) {
  EquipmentStats& stats = Stats();
  // Cleared before the lookup, so a star count without a row leaves no star bonus behind.
  stats.ClearAllModifiersBySource(StatModifierSource::EquipmentSlotStar, false);
  if (const Ref<StarRow> row = PrototypeStorage::Instance().dict_equipslot_star_up_config.Get(star)) {
    for (const auto [type, amount] : DataParserHelper::getIdAndFloatsFromString(Column(*row, kStarColumns, SlotType))) {
      if (amount > 0) stats.AddBonus(static_cast<ActorStatType>(type), amount, StatModifierSource::EquipmentSlotStar);
    }
  }
  stats.UpdateAllStatModifiers();
  scoreDirty_ = true;
}

void EquipmentSlot::UpdateJewels(const equipslot_info& info) {
  const std::array<int, kJewelSlotCount> ids = {info.slot1, info.slot2, info.slot3, info.slot4};
  for (int i = 0; i < kJewelSlotCount; ++i) {
    const Ref<JewelSlot> socket = GetJewelSlot(i);
    const bool unchanged = socket->jewel() && socket->jewel()->Id == ids[i];
    // A jewel with the same id is kept, which spares a new item and a recalculation. An id below 1
    // empties the socket; if it was empty already, `SetJewel` returns at once.
    if (!unchanged) socket->SetJewel(ids[i] < 1 ? nullptr : ItemManager::CreateItem(ids[i]).As<Jewel>());
    // With `slot_num` 2, sockets 0 and 1 are open and 2 and 3 are locked.
    socket->Locked = i >= info.slot_num;
  }
}

void EquipmentSlot::Recycle() {
  OnLevelChange.Clear();
  OnLevelMaxChange.Clear();
  OnEquipmentSlotUpdate.Clear();
  // Emptied directly and not through `SetEquipment`, so no bonus is worked out and no change is
  // announced for a slot that is being given back.
  if (equipment_) std::exchange(equipment_, nullptr)->Recycle();
  for (const Ref<JewelSlot>& socket : jewelSlots_) socket->Recycle();
  jewelSlots_.clear();
  if (stats_) std::exchange(stats_, nullptr)->Recycle();
}

}  // namespace tavu
