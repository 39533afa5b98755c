/*
 * Passes item records to the local player's bags as server replies and checks where they end up
 * and what is announced. The first test binds one mixed reply and looks at the bags, the worn
 * items and the events. The second runs a chain of replies and compares the bags that followed
 * each change with bags rebuilt from nothing. InventoryManager and NotifyMgr are singletons, so
 * the local player has to be installed, and listeners added, before a reply is bound.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "game/character/player.h"
#include "game/character/stats/stat_snapshots.h"
#include "game/events.h"
#include "game/player/equipment/equipment_slots.h"
#include "game/player/items/inventory_manager.h"
#include "game/player/items/item.h"
#include "game/player/player_manager.h"
#include "shell/notify_mgr.h"
#include "tests/support/data/stores.h"
#include "tests/support/game/entered_player.h"

namespace tavu {
namespace {

// One reply carries worn, loose, unknown and empty records together. Records 1 and 7 have a part
// and are worn, 3 has no item row, 5 has amount 0, and the rest spread over the bags.
TEST(LocalBags, RecordsAreSortedIntoBagsAndAnnouncedOnce) {
  const Ref<Player> me = InstallLocalPlayer();
  InventoryManager& bags = InventoryManager::Instance();

  int changes = 0;
  int obtained = 0;
  // The listeners go in before the reply, because the counts at the end cover what binding it
  // broadcasts.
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

  // The common bag was sent three records and keeps only the one with 310001. The three records of
  // bag 10 give one worn dress, one loose dress and one avatar.
  for (Inventory* bag : {&bags.commonBag(), &bags.jewelBag(), &bags.dressBag(), &bags.avatarBag()}) {
    EXPECT_EQ(bag->ItemCount(), 1);
  }
  EXPECT_EQ(me->equipmentSlots().GetEquipedItem(EquipmentSlotType::Weapon)->Owner, me.Get());
  EXPECT_TRUE(InventoryManager::IsDressEquiped(800101));
  // The 7 pieces are in both item_info and temp_bag_info. Adding the two would give 14.
  EXPECT_EQ(bags.GetItemCountByProtoId(310001), 7) << "what was just obtained counts once";
  // The bag has a single slot and the loose weapon, record 2, fills it.
  EXPECT_EQ(DataGetHelper::GetConditionValue(ENUM_CONDITION_BAG_SLOT_FULL), 1);
  EXPECT_EQ(bags.equipmentBag().ExpandCost.GetCost(0)->Value, 200);
  // Three tables arrive in the reply, yet the stats change is announced once, and the obtained bag
  // holds one item.
  EXPECT_EQ(std::pair(changes, obtained), std::pair(1, 1));
}

/// Each bag's items in order, with what a panel reads of them.
std::string Describe(InventoryManager& bags) {
  std::string text;
  // The order of bags is fixed and each starts with a bar, so an item that moves to another bag
  // changes the text even if nothing else does.
  for (Inventory* bag : {&bags.commonBag(), &bags.jewelBag(), &bags.dressBag(), &bags.avatarBag()}) {
    text += "|";
    for (const Ref<Item>& item : bag->Items()) {
      text += fmt::format("{}:{}x{}", item->UId, item->Id, item->Stack);
      // Items without stats give null here and add only their ids and stack. For a jewel the stats
      // are written too, so a wrong value shows up as well as a wrong kind.
      if (const Ref<StatItem> stats = item.As<StatItem>()) {
        for (const auto& [type, stat] : stats->Stats().StatsList()) {
          text += fmt::format("({}={})", static_cast<int>(type), stat->StatModifierValue());
        }
      }
      text += " ";
    }
  }
  return text;
}

// Each reply is applied on top of the bags the previous one left, so the order of the replies
// matters. The expected result is not written out: it comes from clearing the bags and building
// them again from the same stored records.
TEST(LocalBags, AChangeOfSomeRecordsLeavesTheBagsAsAFullRebuildWould) {
  InstallLocalPlayer();
  InventoryManager& bags = InventoryManager::Instance();
  // Doubled braces are literal ones in a fmt string. The JSON has the amount before the item id,
  // so the arguments are passed in that order and not in the order of the parameters.
  const auto row = [](int id, int itemId, int amount, int bag, int part = 0) {
    return fmt::format(R"({{"id": {}, "character_id": 1, "amount": {}, "item_id": {}, "bag": {}, "part": {}}})", id,
                       amount, itemId, bag, part);
  };
  // Used as the first and the last reply, so the chain also ends with a jump from a few records
  // back to the full set.
  const std::string first =
      fmt::format("[{},{},{},{},{},{},{}]", row(1, 310001, 7, 3), row(2, 200401, 2, 2), row(3, 200402, 1, 2),
                  row(4, 310002, 3, 3), row(5, 800102, 1, 10), row(6, 810101, 1, 10), row(7, 111102, 1, 1));
  // Amounts and kinds change, rows go and come, one moves between bags, one id comes twice, one is worn, one empties.
  const std::string replies[] = {
      first,
      fmt::format("[{},{},{},{},{},{},{}]", row(1, 310001, 8, 3), row(2, 200401, 2, 2), row(3, 200403, 1, 2),
                  row(4, 310002, 3, 3), row(5, 800102, 1, 10), row(6, 810101, 1, 10), row(7, 111102, 1, 1)),
      fmt::format("[{},{},{},{},{},{}]", row(8, 310001, 1, 3), row(2, 200401, 2, 3), row(4, 310002, 3, 3),
                  row(4, 310001, 2, 3), row(5, 800102, 1, 10, 8), row(6, 810101, 1, 10)),
      fmt::format("[{},{},{},{}]", row(8, 310001, 0, 3), row(2, 200401, 2, 2), row(5, 800102, 1, 10),
                  row(6, 810101, 1, 10)),
      first,
  };
  for (const std::string& reply : replies) {
    BindReply({{"item_info", reply}});
    // Has to be taken before the bags are cleared, as it is the result of following the change.
    const std::string followed = Describe(bags);
    bags.ClearAllBags();
    bags.dressBag().Clear();
    // Announces the records already in storage again, which fills the emptied bags without a new
    // reply.
    NotifyMgr::Broadcast(Events::StorageMyItemInfoArr);
    EXPECT_EQ(followed, Describe(bags)) << reply;
  }

  // A record that stays as it was keeps its item; one that changes gets a new one.
  BindReply({{"item_info", first}});
  // Record 1 goes from 7 pieces to 8 in the next reply, while record 2 is the same in both. The
  // comparison is by object, not by content.
  const Ref<Item> rope = bags.GetItem(1), jewel = bags.GetItem(2);
  BindReply({{"item_info", replies[1]}});
  EXPECT_NE(bags.GetItem(1), rope);
  EXPECT_EQ(bags.GetItem(2), jewel);
}

}  // namespace
}  // namespace tavu
