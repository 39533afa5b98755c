/*
 * Makes items and costs for the rest of the game, on top of `ItemDatabase`. The `CreateItem`
 * overloads and `GetItemByStorage` start from `CreateItemInstance` and then add a stack or a
 * server record, passing on an empty result for an unknown id. `CreateEquipment` and
 * `GetFreeAvatarsByCharacter` search the tables for fitting ids first. `CreateCost` sorts an id
 * into a currency or an item cost.
 */
#include "game/player/items/item_manager.h"

#include <algorithm>
#include <climits>

#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "game/player/items/item_database.h"

namespace tavu::ItemManager {
namespace {

// The `dress_config::mode` of a portrait that needn't be earned.
constexpr int kFreeAvatarMode = 1;

Ref<CommonCost> CurrencyCost(int id, int num) { return MakeRef<CommonCost>(CostType::Currency, id, num); }

Ref<CommonCost> GoldByStageCost(int num) {
  const Ref<character_info> me = DataStorage::Instance().my_character_info;
  const Ref<stage_config> stage = me ? PrototypeStorage::Instance().dict_stage_config.Get(me->stage) : nullptr;
  if (!stage) return nullptr;
  // Multiplied in 64 bits and then capped, since the product can outgrow an int: 50000 gold times
  // 50000 is 2500000000, which becomes `INT_MAX`, 2147483647.
  const auto gold = static_cast<std::int64_t>(stage->gold) * num;
  return CurrencyCost(ENUM_COST_GOLD, static_cast<int>(std::min<std::int64_t>(gold, INT_MAX)));
}

}  // namespace

Ref<Item> CreateItem(int id) { return ItemDatabase::Instance().CreateItemInstance(id); }

Ref<Item> CreateItem(int id, int stack) {
  const Ref<Item> item = CreateItem(id);
  // The stack is taken as given and not checked against the record's `StackMax`.
  if (item) item->Stack = stack;
  return item;
}

Ref<Item> GetItemByStorage(const item_info& info) {
  const Ref<Item> item = CreateItem(info.item_id);
  if (item) item->UpdateByStorageData(info);
  return item;
}

Ref<Equipment> CreateEquipment(int level, ItemQualityType quality, EquipmentSlotType slot) {
  if (level < 1 || quality <= ItemQualityType::None || slot <= EquipmentSlotType::None) return nullptr;
  // A linear search through the records, so with several matches their order decides. Dresses are
  // passed over, as their `itemType` differs.
  for (const Ref<ItemAsset>& asset : ItemDatabase::Instance().Objects()) {
    if (asset->itemType != ItemType::Equipment || asset->ItemLevel != level) continue;
    if (asset->Slot == slot && asset->Quality == quality) return CreateItem(asset->Id).As<Equipment>();
  }
  return nullptr;
}

std::vector<Ref<AvatarItem>> GetFreeAvatarsByCharacter(CharacterClassType classType) {
  std::vector<Ref<AvatarItem>> avatars;
  if (classType == CharacterClassType::None) return avatars;
  for (const Ref<dress_config>& row : PrototypeStorage::Instance().dict_dress_config) {
    if (row->career != static_cast<int>(classType)) continue;
    if (row->dress_part != kAvatarIconPart || row->mode != kFreeAvatarMode) continue;
    // A portrait whose id has no item record, or whose item is of another kind, is left out.
    if (const Ref<AvatarItem> avatar = CreateItem(row->id).As<AvatarItem>()) avatars.push_back(avatar);
  }
  return avatars;
}

Ref<CommonCost> CreateCost(int id, int num) {
  switch (id) {
    case ENUM_COST_GOLD:
    case ENUM_COST_DIAMOND:
    case ENUM_COST_MELTING_MONEY:
    case ENUM_COST_SPREAD_MOENY:
    case ENUM_COST_FRIEND_MONEY:
    case ENUM_COST_ARENA_MONEY:
    case ENUM_COST_RELATION:
    case ENUM_COST_GUILD_MONEY:
      return CurrencyCost(id, num);
    case ENUM_COST_GOLD_BY_BP:
    case ENUM_COST_GOLD_BY_LEVEL:
      // Here `num` is already the amount of gold, unlike the stage case, where it multiplies the
      // stage's gold.
      return CurrencyCost(ENUM_COST_GOLD, num);
    case ENUM_COST_GOLD_BY_STAGE:
      return GoldByStageCost(num);
    default:
      // Every other id is taken for an item. If it is unknown the cost is still made, but with an
      // empty item.
      return MakeRef<CommonCost>(CostType::Item, id, num, CreateItem(id, num));
  }
}

CostCollection CreateCostByString(std::string_view text) {
  CostCollection costs;
  costs.AddCosts(text);
  return costs;
}

}  // namespace tavu::ItemManager
