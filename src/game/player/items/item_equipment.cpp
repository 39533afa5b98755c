/*
 * Gives equipment and dresses their stats and works out an equipment's score. The main attribute
 * comes from the `equip_config` row in `InitWithAsset` and lives apart from the extra stats in
 * `Stats()`, which `SetupAttribute` fills from a server text. `Score` caches what `CalculateScore`
 * finds by joining the two for a moment. `Dress` builds on the same steps and then lays its own
 * `dress_config` values over them.
 */
#include "data/conditions/data_parser_helper.h"
#include "data/prototype_storage.h"
#include "game/character/player.h"
#include "game/character/stats/character_stats.h"
#include "game/character/stats/stat_type_database.h"
#include "game/player/items/item.h"
#include "game/player/items/item_database.h"
#include "game/player/player_manager.h"

namespace tavu {
namespace {

// What a character wore before it was entered has no owner either.
Handle<Character> ScoredFor(const Item& item) {
  // Without an owner the local player stands in, and the handle is empty if there is no local
  // player either, so callers must test it.
  return item.Owner ? item.Owner : Handle<Character>(PlayerManager::LocalPlayer().Get());
}

}  // namespace

void Equipment::InitWithAsset(const ItemAsset& asset) {
  Item::InitWithAsset(asset);
  Slot = asset.Slot;
  const Ref<equip_config> row = PrototypeStorage::Instance().dict_equip_config.Get(asset.Id);
  if (!row) return;

  StatType = static_cast<ActorStatType>(row->attrib_type);
  ActorAttribute& main = MainAttribute();
  main.StatType = StatType;
  main.Asset = ActorStatTypeDatabase::Instance().GetById(row->attrib_type);
  if (main.Asset) main.StatName = main.Asset->Name;
  // An amount of 0 leaves the main attribute with its type and name but without a modifier.
  if (row->attrib == 0) return;
  main.AddModifier(StatModifier::CreateInstance(StatModifierType::StatModifierBaseAdd, static_cast<float>(row->attrib),
                                                StatModifierSource::Equipment));
  main.UpdateModifiers();
}

void Equipment::UpdateByStorageData(const item_info& info) {
  Item::UpdateByStorageData(info);
  SetupAttribute(info.item_arg);
  // Without a row, `Slot` and `StatType` keep what `InitWithAsset` gave them.
  if (const Ref<equip_config> row = PrototypeStorage::Instance().dict_equip_config.Get(info.item_id)) {
    Slot = static_cast<EquipmentSlotType>(row->part);
    StatType = static_cast<ActorStatType>(row->attrib_type);
  }
}

void Equipment::CopyFrom(Item& other) {
  Item::CopyFrom(other);
  auto* equipment = dynamic_cast<Equipment*>(&other);
  if (!equipment) return;
  Slot = equipment->Slot;
  Stats().CopyFrom(equipment->Stats());
  HelperName = equipment->HelperName;
  StatType = equipment->StatType;
}

void Equipment::Recycle() {
  // The pointer is cleared as the attribute goes back, so a reused item can't reach an object it
  // no longer holds; `MainAttribute` fetches another when next asked.
  if (mainAttribute_) std::exchange(mainAttribute_, nullptr)->Recycle();
  StatItem::Recycle();
}

ActorAttribute& Equipment::MainAttribute() {
  if (!mainAttribute_) mainAttribute_ = ObjectPool<ActorAttribute>::Instance().GetObjectFromPool();
  return *mainAttribute_;
}

void Equipment::SetupAttribute(std::string_view args) {
  for (const auto [type, amount] : DataParserHelper::getIdAndNumsFromString(args)) {
    // Amounts of 0 or less add no bonus.
    if (amount < 1) continue;
    Stats().AddBonus(static_cast<ActorStatType>(type), static_cast<float>(amount), StatModifierSource::Equipment);
  }
}

std::vector<Ref<ActorAttribute>> Equipment::ExtraAttributeString() {
  std::vector<Ref<ActorAttribute>> listed;
  for (const ActorStatType type : ActorStatTypeDatabase::Instance().SortedDisplayStatTypes()) {
    const Ref<ActorAttribute> stat = Stats().GetStat(type);
    // Returns the attributes themselves, in the database's display order, leaving out those whose
    // modifiers come to 0.
    if (stat && stat->StatModifierValue() != 0) listed.push_back(stat);
  }
  return listed;
}

int Equipment::Score() {
  const Handle<Character> wearer = ScoredFor(*this);
  const int level = wearer ? wearer->Stats().CharacterLevel() : 0;
  // The score depends on the wearer's level, so a change of level renews it. 0 stands for "not yet
  // calculated", which means a score that really is 0 is worked out on each call.
  if (score_ == 0 || level != scoredAtLevel_) {
    score_ = CalculateScore();
    scoredAtLevel_ = level;
  }
  return score_;
}

int Equipment::CalculateScore() {
  EquipmentStats& stats = Stats();
  if (const Handle<Character> wearer = ScoredFor(*this)) stats.SetCharacterLevel(wearer->Stats().CharacterLevel());

  // The main attribute joins the extra stats for a moment, so that the stats linked to it count too.
  const ActorAttribute& main = MainAttribute();
  // Nothing may return between here and the removal below, or the main attribute would stay among
  // the extra stats, be listed by `ExtraAttributeString` and be added again by the next
  // calculation.
  for (const Ref<StatModifier>& modifier : main.StatMods()) stats.AddModifier(main.StatType, modifier);
  stats.UpdateAllStatModifiers();
  const int score = stats.ScoreFor(ClassLimit);
  for (const Ref<StatModifier>& modifier : main.StatMods()) stats.RemoveModifier(main.StatType, modifier, false);
  // The second update brings the extra stats back to their own totals once the main modifiers are
  // gone.
  stats.UpdateAllStatModifiers();
  return score;
}

void Dress::UpdateByStorageData(const item_info& info) {
  Equipment::UpdateByStorageData(info);
  // This must follow the base call, which may set `Slot` from `equip_config`; for a dress the
  // `dress_part` has the last word. Without a row the base values stay.
  const Ref<dress_config> row = PrototypeStorage::Instance().dict_dress_config.Get(info.item_id);
  if (!row) return LogError("Prototype Error: Dress config not found! Id = {}", info.item_id);
  Slot = static_cast<EquipmentSlotType>(row->dress_part);
  ClassLimit = static_cast<CharacterClassType>(row->career);
  dressType = static_cast<DressType>(row->mode);
  RelatedSlotType = static_cast<EquipmentSlotType>(row->replace_part);
  PrefabName = row->effect;
  HelperName = row->bind_point;
}

void Dress::CopyFrom(Item& other) {
  Equipment::CopyFrom(other);
  // Another kind of item still passes on what the base classes copy, while these two fields stay
  // unchanged.
  if (const auto* dress = dynamic_cast<const Dress*>(&other)) {
    RelatedSlotType = dress->RelatedSlotType;
    dressType = dress->dressType;
  }
}

}  // namespace tavu
