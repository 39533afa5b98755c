/*
 * Turns `item_config` rows into `ItemAsset` records and makes new items from them.
 * `ItemDatabase::UpdateByPrototype` finds or adds the record of each row, and the record copies
 * the row's values, with `TypeOf` choosing its `ItemType`. `CreateItemInstance` later looks the
 * record up by id, lets `BlankItem` pick the class for that type and has the new item initialise
 * itself from the record. What the rows don't supply stays as it was authored.
 */
#include "game/player/items/item_database.h"

#include "data/prototype_storage.h"
#include "engine/core/reflect.h"
#include "game/player/items/item.h"

namespace tavu {
namespace {

constexpr int kLastCurrencyId = 99;
// Up to here an id may be a condition, which has no item and needs none.
constexpr int kLastConditionId = 100000;

ItemType TypeOf(const item_config& row, ItemType authored) {
  switch (row.item_type) {
    case ENUM_ITEM_TYPE_NONE:
      // A row without a type is a currency up to id 99; from 100 on the record keeps the type it
      // already had.
      return row.id <= kLastCurrencyId ? ItemType::Currency : authored;
    case ENUM_ITEM_TYPE_EQUIP:
      return ItemType::Equipment;
    case ENUM_ITEM_TYPE_JEWEL:
      return ItemType::Jewel;
    case ENUM_ITEM_TYPE_RECIPE:
      return ItemType::Recipe;
    case ENUM_ITEM_TYPE_MATERIAL:
    case ENUM_ITEM_TYPE_PET_SEGMENT:
    case ENUM_ITEM_TYPE_PET_FOOD:
    case ENUM_ITEM_TYPE_POTION:
    case ENUM_ITEM_TYPE_OTHER:
    case ENUM_ITEM_TYPE_CHEST:
      return ItemType::None;
    case ENUM_ITEM_TYPE_AVATAR: {
      const Ref<dress_config> dress = PrototypeStorage::Instance().dict_dress_config.Get(row.id);
      // A missing `dress_config` row also counts as a portrait, so only a row with a part other
      // than 101 gives a `Dress`.
      return !dress || dress->dress_part == kAvatarIconPart ? ItemType::Avatar : ItemType::Dress;
    }
    default:
      return authored;
  }
}

// Types without a case here, such as `PetCard` or `None`, become a plain `Item`, so the result is
// never empty.
Ref<Item> BlankItem(ItemType type) {
  switch (type) {
    case ItemType::Equipment:
      return MakeRef<Equipment>();
    case ItemType::Jewel:
      return MakeRef<Jewel>();
    case ItemType::Avatar:
      return MakeRef<AvatarItem>();
    case ItemType::Currency:
      return MakeRef<Currency>();
    case ItemType::Recipe:
      return MakeRef<Recipe>();
    case ItemType::Dress:
      return MakeRef<Dress>();
    default:
      return MakeRef<Item>();
  }
}

}  // namespace

TAVU_REFLECT(ItemAsset, BaseDatabaseAsset, itemType, IconName, IconOverlayName, ItemValue, ItemLevel, StackMax, Quality,
             Slot, ClassLimit, PrefabName, Description, DianmondCost, BuyLimit);

void ItemAsset::UpdateByPrototype(const item_config& row) {
  Id = row.id;
  Name = row.name;
  Description = row.description;
  IconName = row.icon;
  IconOverlayName = row.icon_overlay;
  BuyLimit = row.buy_limit;
  DianmondCost = row.diamond_cost;
  itemType = TypeOf(row, itemType);
  ItemLevel = row.level;
  StackMax = row.pile;
  Quality = static_cast<ItemQualityType>(row.rare);
  // Other kinds stop here and keep the authored `Slot`, `ClassLimit` and `PrefabName`.
  if (row.item_type != ENUM_ITEM_TYPE_EQUIP) return;

  const Ref<equip_config> equip = PrototypeStorage::Instance().dict_equip_config.Get(row.id);
  if (!equip) return LogError("PrototypeError: equip_config not found! id = {}", row.id);
  Slot = static_cast<EquipmentSlotType>(equip->part);
  ClassLimit = static_cast<CharacterClassType>(equip->career);
  PrefabName = equip->model;
  if (Slot == EquipmentSlotType::None) LogError("Prototype Error: Equipment Slot is None! id = {}", equip->id);
}

void ItemDatabase::UpdateByPrototype() {
  BaseDatabase::UpdateByPrototype();
  for (const Ref<item_config>& row : PrototypeStorage::Instance().dict_item_config) {
    GetOrAdd(row->id)->UpdateByPrototype(*row);
  }
}

Ref<Item> ItemDatabase::CreateItemInstance(int id) const {
  const Ref<ItemAsset> asset = GetById(id);
  if (!asset) {
    // Both misses return empty, but only an id that can't be a condition is logged: 100000 passes
    // silently, 100001 does not.
    if (id > kLastConditionId) LogInfo("No item data. id: {}", id);
    return nullptr;
  }
  const Ref<Item> item = BlankItem(asset->itemType);
  item->InitWithAsset(*asset);
  return item;
}

}  // namespace tavu
