/*
 * Makes an item from its id, keeps it in the shared `item` and opens the material panel if it
 * exists.
 */
#include "ui/features/common/helpers/guild_resources.h"

#include "data/temp_data.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/framework/ui_hub.h"

namespace tavu::UIFeatureGuild {

void ShowGuildShopItemResources(int item_id) {
  // An id that is no item still empties `item`, dropping the one shown before.
  item = ItemManager::CreateItem(item_id);
  if (!item) return;
  TD::obj.Set(kGuildShopItemKey, item);
  UIHub::LoadUI(UIPanelType::EquipLevelupMeterial);
}

}  // namespace tavu::UIFeatureGuild
