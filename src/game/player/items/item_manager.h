#pragma once

#include <string_view>
#include <vector>

#include "game/player/items/item.h"

/// Makes items and costs.
namespace tavu::ItemManager {

/// A stack of one; empty for an unknown id. `.As<Equipment>()` gives its kind.
Ref<Item> CreateItem(int id);
/// The same with that stack.
Ref<Item> CreateItem(int id, int stack);
/// Bound to a server record; empty for an unknown id.
Ref<Item> GetItemByStorage(const item_info& info);
/// The first equipment of that level, grade and slot, if there is one.
Ref<Equipment> CreateEquipment(int level, ItemQualityType quality, EquipmentSlotType slot);
/// The portraits that every character of a class has.
std::vector<Ref<AvatarItem>> GetFreeAvatarsByCharacter(CharacterClassType classType);

/// `id` is an `ENUM_COST` or an item. Empty only for gold by stage, while the player's stage is unknown.
Ref<CommonCost> CreateCost(int id, int num);
CostCollection CreateCostByString(std::string_view text);

}  // namespace tavu::ItemManager
