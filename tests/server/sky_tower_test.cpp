/*
 * Plays sky tower battles and sweeps against a live server through the client's own requests, then
 * checks the reply codes and the player data that came back. Each request is followed by
 * AwaitReplies, which gives zero on success, and DataStorage is read only after that wait. The
 * tests build on state from earlier steps, so the order of requests within a test matters.
 */
#include "data/conditions/enum_condition_helper.h"
#include "data/data_manager.h"
#include "data/data_storage.h"
#include "data/wire/income_source.h"
#include "protocol/requests.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::ErrorCode;
using server::Player;

// Layers of a floor have consecutive stage ids: adding 1 gives 400002, layer 2.
constexpr int kFloor1Layer1 = 400001;
constexpr int kSkyTowerLevel = 14;
constexpr int kFloor2Layer1 = 400006;
constexpr int kSweepTicketCount = ENUM_CONDITION_SKY_TOWER_FARM_TICKET_COUNT;

DataStorage& Mine() { return DataStorage::Instance(); }

// Reports a won battle without a StartBattle first; the second argument is 1 for a win, 0 for a
// loss.
ErrorCode Win(int stage) {
  Protocol_character::EndBattle(stage, 1, 0, "", "");
  return static_cast<ErrorCode>(AwaitReplies());
}

/// A character past the first campaign stages, before the second floor opens.
class SkyTower : public testing::Test {
 protected:
  void SetUp() override {
    server_.EnterNewCharacter();
    server_.Arrange([](Player me) { me.SetLevel(kSkyTowerLevel); });
    Protocol_gm::GMJumpStage(101005);
    // A fatal failure here makes GoogleTest skip the test body.
    ASSERT_EQ(AwaitReplies(), 0);
  }

  LiveServer server_;
};

TEST_F(SkyTower, ClimbsAFloorALayerAtATime) {
  Protocol_character::StartBattle(kFloor1Layer1 + 1, 0, "");
  EXPECT_NE(AwaitReplies(), 0);  // Layer 2 before layer 1.
  Protocol_character::StartBattle(kFloor2Layer1, 0, "");
  EXPECT_NE(AwaitReplies(), 0);  // The second floor is still locked.

  // Copied before the win, since the replies change the stored gold.
  const int gold = Mine().my_character_info->gold;
  ASSERT_EQ(Win(kFloor1Layer1), ErrorCode{});
  EXPECT_EQ(Mine().my_character_statistic_info->skytower_progress_1, 1);
  EXPECT_EQ(Mine().my_character_statistic_info->skytower_last_stage, kFloor1Layer1);
  EXPECT_GT(Mine().my_character_info->gold, gold);
  ASSERT_FALSE(Mine().my_temp_bag_info_arr.empty());
  EXPECT_EQ(Mine().my_temp_bag_info_arr.First()->source, ENUM_INCOME_SOURCE_SKY_TOWER_WIN);

  EXPECT_NE(Win(kFloor1Layer1), ErrorCode{});  // Won once, it is swept from now on.
  Protocol_character::EndBattle(kFloor1Layer1 + 1, 0, 0, "", "");
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Mine().my_character_statistic_info->skytower_progress_1, 1);  // A loss clears nothing.
}

TEST_F(SkyTower, SweepsClearedLayersWithTheFreeSweepsThenTickets) {
  Protocol_character::FarmBoss(kFloor1Layer1, 1);
  EXPECT_NE(AwaitReplies(), 0);  // Not cleared yet.
  ASSERT_EQ(Win(kFloor1Layer1), ErrorCode{});

  // Three sweeps use up the day's free ones, so with no tickets a fourth gets NotEnough.
  Protocol_character::FarmBoss(kFloor1Layer1, 3);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Mine().my_character_daily_info->skytower_farm_count, 3);
  Protocol_character::FarmBoss(kFloor1Layer1, 1);
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotEnough);

  server_.Arrange([](Player me) { me.Give(kSweepTicketCount, 2); });
  Protocol_character::FarmBoss(kFloor1Layer1, 2);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Mine().my_character_statistic_info->sky_tower_farm_ticket_count, 0);
  // Sweeps paid with tickets leave the daily count at 3.
  EXPECT_EQ(Mine().my_character_daily_info->skytower_farm_count, 3);
  Protocol_character::FarmBoss(kFloor1Layer1 + 1, 1);
  EXPECT_NE(AwaitReplies(), 0);  // Layer 2 is not cleared.
}

}  // namespace
}  // namespace tavu
