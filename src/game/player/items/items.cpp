/*
 * Hooks items into the shared systems by registering their databases and the providers that answer
 * two equipment conditions.
 */
#include "game/player/items/items.h"

#include "data/conditions/data_get_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "game/player/equipment/equipment_set.h"
#include "game/player/equipment/equipment_slot_database.h"
#include "game/player/items/inventory_manager.h"
#include "game/player/items/item_database.h"
#include "game/player/player_manager.h"
#include "game/rules/equipment/slots.h"

namespace tavu {

void RegisterItems() {
  DatabaseManager::Instance()
      .Register<ItemDatabase, ItemQualityDatabase, EquipmentSlotDatabase, EquipmentSetDatabase>();
  DataGetHelper::SetConditionProvider(ENUM_CONDITION_BAG_SLOT_FULL, [] {
    // Evaluated whenever the condition is asked for, not at registration. The player is tested
    // first, so without one the answer is 0 and the bag is never touched.
    return PlayerManager::LocalPlayer() && InventoryManager::Instance().equipmentBag().IsFull() ? 1 : 0;
  });
  DataGetHelper::SetConditionProvider(ENUM_CONDITION_EQUIP_SLOT_CAN_LEVELUP,
                                      UIFeatureChara_Equip::CheckEquipCanLevelUp);
}

}  // namespace tavu
