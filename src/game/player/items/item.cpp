/*
 * Fills items in two stages: `InitWithAsset` copies what all items of an id share, and
 * `UpdateByStorageData` then adds what one server record says, such as owner and stack. Items with
 * bonuses make their stats when first asked and give them up in `Recycle`. Jewels and recipes
 * extend the stages with rows from their own tables.
 */
#include "game/player/items/item.h"

#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/scene/prefab.h"
#include "game/character/icons.h"
#include "game/character/player.h"
#include "game/character/stats/character_stats.h"
#include "game/player/equipment/equipment_set.h"
#include "game/player/items/item_database.h"
#include "game/player/player_manager.h"

namespace tavu {

void Item::InitById(int id) {
  if (const Ref<ItemAsset> asset = ItemDatabase::Instance().GetById(id)) InitWithAsset(*asset);
}

void Item::InitWithAsset(const ItemAsset& asset) {
  Id = asset.Id;
  Type = asset.itemType;
  Name = asset.Name;
  Description = asset.Description;
  IconName = asset.IconName;
  IconOverlayName = asset.IconOverlayName;
  PrefabName = asset.PrefabName;
  Quality.SetQualityType(asset.Quality);
  ClassLimit = asset.ClassLimit;
  ItemLevel = asset.ItemLevel;
  // One piece, until a server record or the caller sets another amount.
  Stack = 1;
  StackMax = asset.StackMax;
  ItemValue = asset.ItemValue;
  Diamond_cost = asset.DianmondCost;
  BuyLimit = asset.BuyLimit;
  // Comes after `Id` is set, because the row is looked up by it.
  UpdateByPrototype();
}

void Item::UpdateByPrototype() {
  const Ref<item_config> row = PrototypeStorage::Instance().dict_item_config.Get(Id);
  if (!row) return;
  // Lets the method run again without doubling the sources.
  Sources.clear();
  for (const auto [panel, value] : DataParserHelper::getIdAndNumsFromString(row->source)) {
    Sources.push_back({panel, value});
  }
}

void Item::UpdateByStorageData(const item_info& info) {
  UId = info.id;
  OwnerID = info.character_id;
  // For anyone else's item `Owner` is left as it was, and `OwnerID` alone tells whose it is.
  if (const Ref<Player> me = PlayerManager::LocalPlayer(); me && me->UID == OwnerID) Owner = me.Get();
  Stack = info.amount;
  const Ref<item_config> row = PrototypeStorage::Instance().dict_item_config.Get(info.item_id);
  // By now the uid, the owner and the stack are bound; only the price from the asset stays.
  if (!row) return LogError("PrototypeError: item not found! id = {}", info.item_id);
  ItemValue = row->sold_price;
}

void Item::CopyFrom(Item& other) {
  Id = other.Id;
  Type = other.Type;
  Name = other.Name;
  Description = other.Description;
  IconName = other.IconName;
  IconOverlayName = other.IconOverlayName;
  PrefabName = other.PrefabName;
  Quality = other.Quality;
  ClassLimit = other.ClassLimit;
  ItemLevel = other.ItemLevel;
  Stack = other.Stack;
  StackMax = other.StackMax;
  ItemValue = other.ItemValue;
  Diamond_cost = other.Diamond_cost;
  BuyLimit = other.BuyLimit;
  Sources = other.Sources;
}

Ref<gui::Sprite> Item::Icon() const { return IconOrDummy(IconName); }

Handle<SceneObject> Item::Prefab() const { return PrefabName.empty() ? nullptr : LoadTemplate(PrefabName); }

// Level and class are read only when the stats are made. A later change of owner isn't seen here
// until `Recycle` has dropped them and the next call makes new ones.
EquipmentStats& StatItem::Stats() {
  if (stats_) return *stats_;
  stats_ = EquipmentStats::Create();
  if (Owner) stats_->SetCharacterLevel(Owner->Stats().CharacterLevel());
  stats_->ConfigurateStats(WearerClass());
  return *stats_;
}

// The item's own class limit wins. Otherwise the owner's record decides, with owner 0 standing for
// the local player; 0 is returned if there is no such record.
int StatItem::WearerClass() const {
  if (ClassLimit != CharacterClassType::None) return static_cast<int>(ClassLimit);
  const Ref<Player> me = PlayerManager::LocalPlayer();
  const int ownerId = OwnerID == 0 && me ? me->UID : OwnerID;
  const Ref<character_info> owner = DataStorage::Instance().dict_character_info.Get(ownerId);
  return owner ? owner->career : 0;
}

void StatItem::Recycle() {
  // The member is emptied before the stats are handed back, so a second call does nothing and
  // `Stats` can start afresh.
  if (stats_) std::exchange(stats_, nullptr)->Recycle();
}

void Jewel::InitWithAsset(const ItemAsset& asset) {
  Item::InitWithAsset(asset);
  // Needs the `Id` that the base method has just set.
  InitByPrototype(Id);
}

void Jewel::InitByPrototype(int id) {
  const Ref<jewel_config> row = PrototypeStorage::Instance().dict_jewel_config.Get(id);
  if (!row) return LogError("PrototypeError: Jewel config not found! id = {}", id);
  StatType = static_cast<ActorStatType>(row->type);
  JewelLevel = row->level;
  UpgradeCost = row->gold;
  AttributeValue = static_cast<float>(row->num);
  UpgradeCount = row->combine;
  // This runs once for the asset and again for the server record. Without clearing, a jewel worth
  // 50 would count as 100 after the second run.
  if (const Ref<ActorAttribute> stat = Stats().GetStat(StatType)) stat->ClearModifier();
  Stats().AddBonus(StatType, AttributeValue, StatModifierSource::Jewel);
}

void Jewel::UpdateByStorageData(const item_info& info) {
  Item::UpdateByStorageData(info);
  if (!PrototypeStorage::Instance().dict_jewel_config.Contains(info.item_id)) {
    return LogError("PrototypeError: Jewel Config not found! Id = {}", info.item_id);
  }
  InitByPrototype(info.item_id);
}

void Recipe::InitWithAsset(const ItemAsset& asset) {
  Item::InitWithAsset(asset);
  InitByPrototype(Id);
}

void Recipe::InitByPrototype(int id) {
  const Ref<enchant_config> row = PrototypeStorage::Instance().dict_enchant_config.Get(id);
  // An id without a row keeps its former cost.
  if (!row) return;
  Id = id;
  ForgeCost.CreateCostByString(row->cost);
}

Ref<EquipmentSetCollection> Recipe::equipmentSet() {
  // The set is kept for as long as the id stays the same. An empty result isn't remembered, so an
  // id without a set is looked up on each call.
  if (!set_ || set_->Id != Id) set_ = EquipmentSetDatabase::Instance().CreateEquipmentSetInstance(Id);
  return set_;
}

}  // namespace tavu
