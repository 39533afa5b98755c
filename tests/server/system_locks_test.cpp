/*
 * Checks that the server itself enforces the unlock table that the client shows. The first test
 * runs a table of requests, each twice on its own server: one level too low, where it must change
 * nothing, then at the opening level, where it must succeed. The second test swaps in a small
 * unlock table to check the words of a refusal and what a system without a row does. Snapshot is
 * what lets one loop judge requests that touch quite different data.
 */
#include <functional>

#include <gtest/gtest.h>

#include "data/data_manager.h"
#include "data/data_storage.h"
#include "protocol/requests.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::ErrorCode;
using server::Player;

constexpr int kWeapon = 1;
constexpr int kSturdySword = 111102;

DataStorage& Mine() { return DataStorage::Instance(); }

// Sums amounts rather than rows, so using up part of a stack shows as well.
int ItemsHeld() {
  int held = 0;
  for (const auto& row : Mine().my_item_info_arr) held += row->amount;
  return held;
}

const equipslot_info& Weapon() { return *Mine().my_equipslot_info_arr.Find(&equipslot_info::equip_type, kWeapon); }

// Gives the id of the row, which is what melting asks for, not the item_id that the search goes
// by. It is 0 when no such sword lies unworn.
int UnwornSword() {
  const auto sword = Mine().my_item_info_arr.Find(
      [](const item_info& item) { return item.item_id == kSturdySword && item.part == 0; });
  return sword ? sword->id : 0;
}

/// What any of these requests would change: the currencies, the bag and the weapon's slot.
auto Snapshot() {
  // The tuple copies the values, so a snapshot taken earlier stays as it was while the storage
  // behind these references changes.
  const character_info& me = *Mine().my_character_info;
  const equipslot_info& slot = Weapon();
  return std::tuple(me.gold, me.diamond, me.exp, me.melting_money, ItemsHeld(), slot.level, slot.star, slot.slot_num,
                    slot.slot1, Mine().my_meltingshop_info_arr.size());
}

// The client offers these only once the unlock table opens them; a request sent before is refused and costs nothing.
TEST(SystemLocks, AGrowthOrAnIncomeIsRefusedUntilTheLevelThatOpensItAndTakesNothing) {
  const struct {
    const char* name;
    int opens_at;
    std::function<void(Player)> arrange;
    // Called at sending time, after arrange has run, so Weapon().level + 1 and UnwornSword() see
    // the prepared character and not the state when the table was built.
    std::function<void()> send;
  } locked[] = {
      {"a quick battle", 6, [](Player) {}, [] { Protocol_character::QuickBattle(); }},
      {"a slot's level", 3, [](Player me) { me.Give("(1,100000)&(310001,500)"); },
       [] { Protocol_character::EquipSlotLevelup(kWeapon, Weapon().level + 1, 0); }},
      {"the levels of every slot", 3, [](Player me) { me.Give("(1,100000)&(310001,500)"); },
       [] { Protocol_character::EquipSlotLevelup(0, 0, 0); }},
      {"a jewel socket", 10, [](Player me) { me.Give("(310003,1)"); },
       [] { Protocol_character::EquipSlotAddJewelSlot(kWeapon, 0); }},
      {"a jewel", 10,
       [](Player me) {
         // The socket is opened on the row directly, because the request that opens one is itself
         // locked below level 10.
         me.Give("(200101,1)");
         me.Rows<equipslot_info>().Find(&equipslot_info::equip_type, kWeapon)->slot_num = 1;
       },
       [] { Protocol_character::EquipSlotUseJewel(kWeapon, 1, 200101); }},
      {"a slot's star", 25, [](Player me) { me.Give("(1,100000)&(310002,4)"); },
       [] { Protocol_character::EquipSlotStarUp(kWeapon, 0); }},
      {"a melting", 5, [](Player me) { me.Give(kSturdySword, 1); },
       [] { Protocol_character::MeltingEquipment(UnwornSword(), 0, 0, 0, 0, 0); }},
      {"the smelter's goods", 5, [](Player) {}, [] { Protocol_character::RefreshMeltingShop(1); }},
      {"a smelter's offer", 5,
       [](Player me) {
         meltingshop_info& offer = me.Add<meltingshop_info>();
         offer.slot = 1;
         offer.item_proto_id = kSturdySword;
         offer.price = 1;
         // Exactly the offer's price, so only the level can stand in the way.
         me.Info().melting_money = 1;
       },
       [] { Protocol_character::BuyMeltingShop(Mine().my_meltingshop_info_arr.First()->id); }},
  };
  for (const auto& each : locked) {
    LiveServer server;
    server.EnterNewCharacter();
    server.Arrange([&](Player me) {
      me.SetLevel(each.opens_at - 1);
      each.arrange(me);
    });
    // Taken after the goods are handed out, so that they don't count as a change.
    const auto before = Snapshot();
    each.send();
    EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotAllowed) << each.name;
    EXPECT_EQ(Snapshot(), before) << each.name;
    // Only the level changes between the two sends. The success that follows shows that the goods
    // were enough all along and the first refusal was the lock's.
    server.Arrange([&](Player me) { me.SetLevel(each.opens_at); });
    each.send();
    EXPECT_EQ(AwaitReplies(), 0) << each.name << " at level " << each.opens_at;
    // Proves that the snapshot can see this request's effect; without that, the equality above
    // would pass for a request it is blind to.
    EXPECT_NE(Snapshot(), before) << each.name;
  }
}

// Reads the text of the last error, or an empty one when there is none.
std::string Refused() {
  const Ref<error_code> error = DataManager::getLastError();
  return error ? error->desc : "";
}

// The client's lock shows a system with no row as open and a locked one with its row's text, which the refusal repeats.
TEST(SystemLocks, ASystemWithNoRowIsOpenAndALockedOneIsRefusedInItsLocksWords) {
  server::ServerOptions options;
  options.tables.emplace("system_unlock_config", R"json([
    {"id": 38, "condition": "(113>=6)", "locked_text": "Quick battles wait for level 6."},
    {"id": 20, "condition": "(113>=5)"}])json");
  // No level is set in this test: the new character is still below 5, so both rows refuse it,
  // while melting, absent from this table, is open at once.
  LiveServer server(options);
  server.EnterNewCharacter();
  server.Arrange([](Player me) { me.Give(kSturdySword, 1); });
  Protocol_character::QuickBattle();
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotAllowed);
  EXPECT_EQ(Refused(), "Quick battles wait for level 6.");
  Protocol_character::RefreshMeltingShop(1);
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotAllowed);
  EXPECT_EQ(Refused(), "That isn't open to you yet.") << "a row with no text";
  const int money = Mine().my_character_info->melting_money;
  Protocol_character::MeltingEquipment(UnwornSword(), 0, 0, 0, 0, 0);
  EXPECT_EQ(AwaitReplies(), 0) << "melting has no row";
  EXPECT_GT(Mine().my_character_info->melting_money, money);
}

}  // namespace
}  // namespace tavu
