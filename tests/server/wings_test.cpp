/*
 * Wears and upgrades wings against a live server, for both the lock on the whole system and the
 * rules of a single wing. Each refusal is set up so that its error code tells which rule spoke:
 * NotAllowed for a lock, a wing not owned, the last step or an unmet condition, and NotEnough for
 * missing feathers. The client's wing rows are then checked for having changed or stayed.
 */
#include <gtest/gtest.h>

#include "data/data_storage.h"
#include "protocol/requests.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::ErrorCode;

constexpr int kFeather = 331001;
constexpr int kElvesOpen = 30;

// Tests as false when no wing of that type is owned, so a test checks it before following it. A
// worn wing has slot 8, and one not worn has slot 0.
Ref<wing_info> Wing(int type) { return DataStorage::Instance().my_wing_info_arr.Find(&wing_info::wing_type, type); }

TEST(WingServer, ANewCharacterWearsTheFirstWingAndWearsOnlyWhatItOwns) {
  LiveServer server;
  server.EnterNewCharacter();
  ASSERT_TRUE(Wing(1));
  EXPECT_EQ(Wing(1)->inner_level, 1);
  EXPECT_EQ(Wing(1)->slot, 8);
  // Type 0 asks to take the worn wing off. It is refused here by the level alone.
  Protocol_character::WingEquip(0);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotAllowed)) << "the elves aren't open yet";
  EXPECT_EQ(Wing(1)->slot, 8);
  server.Arrange([](server::Player me) { me.SetLevel(kElvesOpen); });

  Protocol_character::WingEquip(2);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotAllowed)) << "not owned";
  EXPECT_EQ(Wing(1)->slot, 8);

  server.Arrange([](server::Player me) {
    wing_info& second = me.Add<wing_info>();
    second.wing_type = 2;
    second.inner_level = 1;
  });
  Protocol_character::WingEquip(2);
  ASSERT_EQ(AwaitReplies(), 0);
  // One request changes two rows: putting on the second wing takes the first off.
  EXPECT_EQ(Wing(1)->slot, 0);
  EXPECT_EQ(Wing(2)->slot, 8);
  Protocol_character::WingEquip(0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Wing(2)->slot, 0) << "taken off";
}

TEST(WingServer, AStepIsChargedOnceAndTheHighestStepIsTheLast) {
  LiveServer server;
  server.EnterNewCharacter();
  // Ten feathers are the full price of step 2, so the refusal below can only be the lock's.
  server.Arrange([](server::Player me) { me.Give(kFeather, 10); });
  Protocol_character::WingUpgrade(1);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotAllowed)) << "the elves aren't open yet";
  server.Arrange([](server::Player me) {
    // Takes the feathers away again, so that once the level is right the price is the only thing
    // missing.
    me.Pay(kFeather, 10);
    me.SetLevel(kElvesOpen);
  });
  Protocol_character::WingUpgrade(1);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotEnough)) << "no feathers";
  EXPECT_EQ(Wing(1)->inner_level, 1);

  server.Arrange([](server::Player me) { me.Give(kFeather, 12); });
  Protocol_character::WingUpgrade(1);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Wing(1)->inner_level, 2);
  int left = 0;
  // The amount is read on the server, and left is filled in by the time Arrange returns.
  server.Arrange([&](server::Player me) { left = me.Amount(kFeather); });
  EXPECT_EQ(left, 2) << "step 2 costs 10";
  Protocol_character::WingUpgrade(3);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotAllowed)) << "not owned";

  // The only wing owned is put straight on the last step. Just 2 feathers are left, yet the answer
  // is NotAllowed and not NotEnough.
  server.Arrange([](server::Player me) { me.Rows<wing_info>().First()->inner_level = 12; });
  Protocol_character::WingUpgrade(1);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotAllowed)) << "highest step";
}

// A step whose row asks for level 40 (condition 113) is refused below it, with its feather kept.
TEST(WingServer, AStepWithAConditionWaitsForIt) {
  server::ServerOptions options;
  options.tables.emplace("wing_config", R"json([
      {"id": 1001, "type": 1, "inner_level": 1, "level": 1, "grade": 1, "cost": "(331001,1)"},
      {"id": 1002, "type": 1, "inner_level": 2, "level": 1, "grade": 1, "cost": "(331001,1)",
       "condition": "(113>=40)"}])json");
  // The condition stands on the row of step 2, the step being climbed to. Level 30 opens the wings
  // but doesn't meet it.
  LiveServer server(options);
  server.EnterNewCharacter();
  server.Arrange([](server::Player me) {
    me.SetLevel(kElvesOpen);
    me.Give(kFeather, 1);
  });
  Protocol_character::WingUpgrade(1);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotAllowed));
  int left = 0;
  server.Arrange([&](server::Player me) { left = me.Amount(kFeather); });
  EXPECT_EQ(left, 1);
  EXPECT_EQ(Wing(1)->inner_level, 1);

  server.Arrange([](server::Player me) { me.SetLevel(40); });
  Protocol_character::WingUpgrade(1);
  // Paid with the one feather given at the start, which the refusal had to leave in place.
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Wing(1)->inner_level, 2);
}

}  // namespace
}  // namespace tavu
