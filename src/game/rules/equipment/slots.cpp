/*
 * Answers questions about the local player's equipment slots: what is worn, which jewel sockets
 * are usable, how far a slot can be levelled, and what its levels and stars give. It draws on
 * three sources: the live slot objects of the local player, the slot records in the data storage,
 * and the prototype tables. A record supplies the part and grade with which table rows are found,
 * and the live slot supplies its level, cap, price and sockets. The level checks build on one
 * another, from the section row to the section cap to the level-up type and its state.
 */
#include "game/rules/equipment/slots.h"

#include <algorithm>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/wire/system_unlock.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "game/character/entity_level.h"
#include "game/character/player.h"
#include "game/player/equipment/equipment_slot.h"
#include "game/player/equipment/equipment_slots.h"
#include "game/player/items/cost.h"
#include "game/player/player_manager.h"
#include "game/player/system_unlock_manager.h"
#include "game/rules/common/amount_text.h"

namespace tavu {
namespace UIFeatureChara_Equip {
namespace {

/// The slots' names follow it in their order.
constexpr int kWeaponName = 4767;
/// A stat's name is the message of this id plus the stat's.
constexpr int kStatNameBase = 11000;

// Needs a local player; callers that may run without one check for it first.
Ref<EquipmentSlot> OwnSlot(EquipmentSlotType type) {
  return PlayerManager::LocalPlayer()->equipmentSlots().GetSlot(type);
}

// Reads the stored record rather than the live slot, so it needs no player object. Null when there
// is no record for the type.
Ref<equipslot_info> OwnSlotRecord(EquipmentSlotType type) {
  return DataStorage::Instance().my_equipslot_info_arr.Find(&equipslot_info::equip_type, static_cast<int>(type));
}

/// Only the first two parts of a price count.
bool CanPayNextLevel(EquipmentSlot& slot) {
  const std::vector<CostCollection>& prices = slot.LevelUpCost();
  // No price at all means no next level to pay for, while a missing part of an existing price
  // counts as paid.
  if (prices.empty()) return false;
  const auto isHeld = [](const Ref<CommonCost>& cost) {
    return !cost || DataGetHelper::GetConditionValue(cost->CostId) >= cost->Value;
  };
  return isHeld(prices.front().GetCost(0)) && isHeld(prices.front().GetCost(1));
}

}  // namespace

std::string GetEquipSlotName(EquipmentSlotType type) {
  if (type < EquipmentSlotType::Weapon || type > EquipmentSlotType::Wings) return {};
  // The weapon has message 4767, and a slot two places after it has 4769, so the enum's order must
  // match the order of the messages.
  return DataParserHelper::getMessage(kWeaponName + static_cast<int>(type) -
                                      static_cast<int>(EquipmentSlotType::Weapon));
}

Ref<EquipmentSlot> GetBelongEquipSlot(const Ref<Equipment>& equip) {
  const Ref<Player> player = PlayerManager::LocalPlayer();
  if (!player) return nullptr;
  // Compares references, so a different piece with the same id and stats doesn't match.
  for (const auto& [type, slot] : player->equipmentSlots().Slots()) {
    if (slot->equipment() == equip) return slot;
  }
  return nullptr;
}

int GetEquipEnumType(const Ref<Equipment>& eq) {
  const Ref<equip_config> row = eq ? PrototypeStorage::Instance().dict_equip_config.Get(eq->Id) : nullptr;
  return row ? row->part : 0;
}

// Looping over slots on the outside gives the slot order of the result. Several pieces for the
// same slot may all be listed, since they are compared with the worn piece and not with one
// another.
std::vector<Ref<Equipment>> GetCurHigherEquips(const std::vector<Ref<Equipment>>& eqs) {
  std::vector<Ref<Equipment>> better;
  const Ref<Player> me = PlayerManager::LocalPlayer();
  if (!me) return better;
  for (int type = static_cast<int>(EquipmentSlotType::Weapon); type <= static_cast<int>(EquipmentSlotType::Wings);
       ++type) {
    const Ref<EquipmentSlot> slot = me->equipmentSlots().GetSlot(static_cast<EquipmentSlotType>(type));
    const Ref<Equipment> worn = slot ? slot->equipment() : nullptr;
    for (const Ref<Equipment>& piece : eqs) {
      // An equal score isn't better. The empty slot is tested before the worn piece is used.
      if (GetEquipEnumType(piece) == type && (!worn || worn->Score() < piece->Score())) better.push_back(piece);
    }
  }
  return better;
}

// Works on a copy, so the caller's list keeps its locked sockets; null entries are dropped too.
std::vector<Ref<JewelSlot>> GetEquipJewelSlotsForShow(const std::vector<Ref<JewelSlot>>& allSlots) {
  std::vector<Ref<JewelSlot>> sockets = allSlots;
  std::erase_if(sockets, [](const Ref<JewelSlot>& socket) { return !socket || socket->Locked; });
  return sockets;
}

std::vector<Ref<JewelSlot>> GetOpenedJewelSlots(EquipmentSlotType slotType) {
  return GetEquipJewelSlotsForShow(OwnSlot(slotType)->JewelSlots());
}

// Needs a local player and an existing slot. With sockets that are open, openable, out of reach
// and open, the result has two entries, or three with `withNextLockedSlot`; the fourth is left out
// because the walk ends at the third.
std::vector<Ref<JewelSlot>> GetSlotsForInlay(EquipmentSlotType slotType, bool withNextLockedSlot) {
  const Ref<EquipmentSlot> slot = OwnSlot(slotType);
  std::vector<Ref<JewelSlot>> sockets;
  for (int index = 0; index < std::ssize(slot->JewelSlots()); ++index) {
    const Ref<JewelSlot> socket = slot->JewelSlots()[index];
    // A locked socket is in reach when the slot says it can be unlocked now.
    const bool inReach = !socket->Locked || slot->CheckUnlockJewelSlot(index);
    // The socket must be added before the break, or the next locked one would never be returned.
    if (inReach || withNextLockedSlot) sockets.push_back(socket);
    if (!inReach) break;
  }
  return sockets;
}

// Sockets that are locked but can be opened now count as well.
bool HasSlots(EquipmentSlotType slotType) { return !GetSlotsForInlay(slotType, false).empty(); }

std::vector<Ref<Jewel>> GetEquipedJewels(const std::vector<Ref<JewelSlot>>& _slotList) {
  std::vector<Ref<Jewel>> jewels;
  for (const Ref<JewelSlot>& socket : _slotList) {
    if (socket && socket->jewel()) jewels.push_back(socket->jewel());
  }
  return jewels;
}

std::vector<ActorStatType> GetEquipedJewelTypes(const std::vector<Ref<Jewel>>& jewels) {
  std::vector<ActorStatType> types;
  for (const Ref<Jewel>& jewel : jewels) {
    // The result doubles as the record of stats already seen, which keeps the order of first
    // appearance.
    if (jewel && std::ranges::find(types, jewel->StatType) == types.end()) types.push_back(jewel->StatType);
  }
  return types;
}

bool HasJewels(const std::vector<Ref<JewelSlot>>& _slotList) { return !GetEquipedJewels(_slotList).empty(); }

bool IsEquipedJewel(const Ref<Jewel>& j) {
  // Without this, null would equal the jewel of an empty socket and be reported as worn.
  if (!j) return false;
  for (int type = static_cast<int>(EquipmentSlotType::Weapon); type <= static_cast<int>(EquipmentSlotType::Wings);
       ++type) {
    for (const Ref<JewelSlot>& socket : GetSlotsForInlay(static_cast<EquipmentSlotType>(type), false)) {
      if (socket->jewel() == j) return true;
    }
  }
  return false;
}

// Falls back to the slot's own cap when no section row matches. An own cap of 0 is passed on as 0,
// even if the section has a limit.
int GetSectionCap(const EquipmentSlot& slot) {
  const Ref<equipslot_upgrade_config> section = GetSectionRow(slot.SlotType);
  return section && slot.LevelMax() > 0 ? section->levellimit : slot.LevelMax();
}

// With a section cap of 30 and a character at level 25, the bound is 25: slot level 23 gives 2, 24
// gives 1 and 25 gives -1. With the character at level 40, slot level 29 gives 1 and 30 gives 0,
// as the section is then what holds it back.
int GetEquipLvUpTpye(const EquipmentSlot& slot) {
  const Ref<Player> player = PlayerManager::LocalPlayer();
  if (!player) return -1;
  const int level = slot.Level(), cap = GetSectionCap(slot);
  const int playerLevel = player->Level().Level(), playerTop = player->Level().LevelMax;
  if (cap == 0) return -1;
  // Comes before the section test, so a slot at the character's top level isn't told to pass
  // another section.
  if (level >= playerTop) return 3;
  const int bound = std::min(cap, playerLevel);
  // Needs the character to have reached the cap as well; a character below it gets -1 from the
  // next test.
  if (playerLevel >= cap && level >= cap) return 0;
  if (level >= bound) return -1;
  return level + 1 == bound ? 1 : 2;
}

UIEnum_EquipLvState GetEquipLvState(const EquipmentSlot& slot) {
  switch (GetEquipLvUpTpye(slot)) {
    case 0:
      return UIEnum_EquipLvState::SectionUp;
    case 3:
      return UIEnum_EquipLvState::Topest;
    // Waiting (-1) and both levelling cases (1 and 2) share this state, so it doesn't mean that a
    // level can be bought now.
    default:
      return UIEnum_EquipLvState::Up;
  }
}

int getGradeByEquipSlotId(int EquipSlotId) {
  // Slot ids count from 0 but the types in the records from 1, so id 0 reads the record of type 1.
  const Ref<equipslot_info> slot = OwnSlotRecord(static_cast<EquipmentSlotType>(EquipSlotId + 1));
  return slot ? slot->grade : 0;
}

// Needs the character's record and a local player, both used without a check here. The comparisons
// on the record come first, and the price is looked at last, once the level is known to be below
// the section's cap.
bool CanLevelUp(const equipslot_info& record) {
  if (record.item_id < 1 || record.level >= DataStorage::Instance().my_character_info->level) return false;
  const Ref<EquipmentSlot> slot = OwnSlot(static_cast<EquipmentSlotType>(record.equip_type));
  return slot && record.level < GetSectionCap(*slot) && CanPayNextLevel(*slot);
}

bool CheckEquipCanLevelUp() {
  const DataStorage& store = DataStorage::Instance();
  // Must come before the search, because `CanLevelUp` relies on both being there.
  if (!PlayerManager::LocalPlayer() || !store.my_character_info) return false;
  // The search stops at the first slot that can be levelled, and finding one is all that counts.
  return !SystemUnlockManager::IsLocked(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_EQUIP_LEVELUP) &&
         store.my_equipslot_info_arr.Find(CanLevelUp);
}

Ref<equipslot_upgrade_config> GetSectionRow(EquipmentSlotType type) {
  const Ref<equipslot_info> slot = OwnSlotRecord(type);
  const auto& info = DataStorage::Instance().my_character_info;
  if (!slot || !info) return nullptr;
  // Part, career and grade together identify the section; a grade beyond the table's rows gives
  // null.
  return PrototypeStorage::Instance().dict_equipslot_upgrade_config.Find([&](const equipslot_upgrade_config& row) {
    return row.part == slot->equip_type && row.career == info->career && row.grade == slot->grade;
  });
}

// Adds up the gains of the levels instead of reading a total. With a section bonus of 50 and level
// rows worth 10, 12 and 14, a slot at level 3 gets 50 + 36 = 86.
int GetMyEquipSlotLevelUpScoreAndLevelSectionUpScore(EquipmentSlotType type) {
  const Ref<equipslot_info> slot = OwnSlotRecord(type);
  if (!slot) return 0;
  const int career = DataStorage::Instance().my_character_info->career;
  const PrototypeStorage& tables = PrototypeStorage::Instance();
  int bonus = EquipmentSlot::GetSectionStat(static_cast<CharacterClassType>(career),
                                            static_cast<EquipmentSlotType>(slot->equip_type), slot->grade);
  for (const Ref<equipslot_levelup_config>& row : tables.dict_equipslot_levelup_config) {
    // The slot's type also selects the effect column, so a row holds the gains of several slots.
    if (row->career == career && row->level <= slot->level) bonus += ParseInt(EffectColumn(*row, slot->equip_type));
  }
  return bonus;
}

float GetEquipStatValue(Equipment& piece, ActorStatType stat) {
  // The main attribute wins outright: a rolled value of the same stat isn't added to it.
  if (piece.StatType == stat) return piece.MainAttribute().StatValue();
  const Ref<ActorAttribute>& rolled = piece.Stats().GetStat(stat);
  return rolled ? rolled->StatModifierValue() : 0;
}

int GetEquipInnerStar(EquipmentSlotType type) {
  const Ref<equipslot_info> slot = OwnSlotRecord(type);
  return slot ? slot->star : 0;
}

// Several inner stars can share a big star. A star without a row, such as an unstarred slot's may
// be, gives 0.
int GetEquipBigStarByInnerStar(int star) {
  const Ref<equipslot_star_up_config> row = GetEquipSlotStarUpConfigByInnerStar(star);
  return row ? row->big_star : 0;
}

Ref<equipslot_star_up_config> GetEquipSlotStarUpConfigByInnerStar(int star) {
  return PrototypeStorage::Instance().dict_equipslot_star_up_config.Get(star);
}

// Counts the table's rows with this big star, so the number of steps follows the table.
int GetEquipSlotStarProgressByBigStar(int star) {
  return static_cast<int>(PrototypeStorage::Instance()
                              .dict_equipslot_star_up_config.FindAll(&equipslot_star_up_config::big_star, star)
                              .size());
}

int GetBigStar() {
  // Remains 0 for an empty table.
  int top = 0;
  for (const Ref<equipslot_star_up_config>& row : PrototypeStorage::Instance().dict_equipslot_star_up_config) {
    top = std::max(top, row->big_star);
  }
  return top;
}

std::string GetEquipSlotStarEffect(const equipslot_star_up_config& cf, EquipmentSlotType type) {
  return EffectColumn(cf, static_cast<int>(type));
}

// Stat 3 has its name in message 11003.
std::string GetPaperAttrName(int attrid) { return DataParserHelper::getMessage(kStatNameBase + attrid); }

std::optional<std::pair<std::string, std::string>> ParseAttr(std::string_view idnum) {
  const std::vector<id_and_num>& pairs = DataParserHelper::getIdAndNumsFromString(idnum);
  if (pairs.empty()) {
    LogError("====== tesmaran ===> wrong suit paper attribute config");
    return std::nullopt;
  }
  // Further pairs of the effect are ignored.
  const auto [id, num] = pairs.front();
  // A value of 0 shows the word for none instead of a signed zero.
  return std::pair(GetPaperAttrName(id),
                   num == 0 ? DataParserHelper::getMessage(Messages::kNone) : UIFeatureCommon::SignedText(num));
}

}  // namespace UIFeatureChara_Equip

// The sprite follows from the jewel's stat alone, so jewels of the same stat share it whatever
// else differs.
std::string UIFeatureBag::GetJewelImg_S(const Jewel& jewel) {
  switch (jewel.StatType) {
    case ActorStatType::Strength:
      return "Icon_prop_gem_inlay_P";
    case ActorStatType::Agility:
      return "Icon_prop_gem_inlay_G";
    case ActorStatType::Endurance:
      return "Icon_prop_gem_inlay_O";
    case ActorStatType::Intellegence:
      return "Icon_prop_gem_inlay_B";
    default:
      return {};
  }
}

}  // namespace tavu
