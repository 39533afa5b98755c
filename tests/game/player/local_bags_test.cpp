#include <gmock/gmock.h>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "game/character/player.h"
#include "game/character/stats/stat_snapshots.h"
#include "game/events.h"
#include "game/player/equipment/equipment_slots.h"
#include "game/player/items/inventory_manager.h"
#include "game/player/player_manager.h"
#include "shell/notify_mgr.h"
#include "tests/support/data/stores.h"
#include "tests/support/game/entered_player.h"

namespace tavu {
namespace {

TEST(LocalBags, RecordsAreSortedIntoBagsAndAnnouncedOnce) {
  const Ref<Player> me = InstallLocalPlayer();
  InventoryManager& bags = InventoryManager::Instance();

  int changes = 0;
  int obtained = 0;
  NotifyMgr::AddListener(Events::GamePlayerStatsChange, [&](const CharacterStatsChangeArg&) { ++changes; });
  NotifyMgr::AddListener(Events::GameObtainItems, [&](const Ref<Inventory>& bag) { obtained = bag->ItemCount(); });
  BindReply({{"character_statistic_info", R"({"id": 1, "bagslot_num": 1, "bag_expand": 1})"},
             {"item_info", R"([{"id": 1, "character_id": 1, "amount": 1, "item_id": 111101, "bag": 1, "part": 1},
                               {"id": 2, "character_id": 1, "amount": 1, "item_id": 111102, "bag": 1},
                               {"id": 3, "character_id": 1, "amount": 1, "item_id": 999999, "bag": 3},
                               {"id": 4, "character_id": 1, "amount": 7, "item_id": 310001, "bag": 3},
                               {"id": 5, "character_id": 1, "amount": 0, "item_id": 310002, "bag": 3},
                               {"id": 6, "character_id": 1, "amount": 2, "item_id": 200401, "bag": 2},
                               {"id": 7, "character_id": 1, "amount": 1, "item_id": 800101, "bag": 10, "part": 8},
                               {"id": 8, "character_id": 1, "amount": 1, "item_id": 800102, "bag": 10},
                               {"id": 9, "character_id": 1, "amount": 1, "item_id": 810101, "bag": 10}])"},
             {"temp_bag_info", R"([{"id": 1, "character_id": 1, "amount": 7, "item_id": 310001}])"}});

  for (Inventory* bag : {&bags.commonBag(), &bags.jewelBag(), &bags.dressBag(), &bags.avatarBag()}) {
    EXPECT_EQ(bag->ItemCount(), 1);
  }
  EXPECT_EQ(me->equipmentSlots().GetEquipedItem(EquipmentSlotType::Weapon)->Owner, me.Get());
  EXPECT_TRUE(InventoryManager::IsDressEquiped(800101));
  EXPECT_EQ(bags.GetItemCountByProtoId(310001), 7) << "what was just obtained counts once";
  EXPECT_EQ(DataGetHelper::GetConditionValue(ENUM_CONDITION_BAG_SLOT_FULL), 1);
  EXPECT_EQ(bags.equipmentBag().ExpandCost.GetCost(0)->Value, 200);
  EXPECT_EQ(std::pair(changes, obtained), std::pair(1, 1));
}

}  // namespace
}  // namespace tavu
