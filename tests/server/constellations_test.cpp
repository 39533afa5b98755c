/*
 * Checks how stars are lit for stardust, through the client's requests to a live server. Each step
 * sends one request, waits for its result code, then reads the progress and the stardust from the
 * shared DataStorage. The steps build on each other's balance, so their order matters.
 */
#include <gtest/gtest.h>

#include "data/data_storage.h"
#include "protocol/requests.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::ErrorCode;

constexpr int kStardust = 332001;
constexpr int kConstellationsOpen = 25, kSecondTrial = 28;
constexpr int kFirstAward = 19001, kConstellationTask = 19;

// A missing record gives {-1, -1}, which can't be mistaken for a player at the very start.
std::pair<int, int> Progress() {
  const Ref<constellation_info>& record = DataStorage::Instance().my_constellation_info;
  return record ? std::pair{record->current_constellation, record->current_star} : std::pair{-1, -1};
}

// The item has no row when none is held, which counts as zero.
int Stardust() {
  const Ref<item_info> item = DataStorage::Instance().my_item_info_arr.Find(&item_info::item_id, kStardust);
  return item ? item->amount : 0;
}

// The first constellation: five stars costing 2 to 6 stardust, then its award; the second waits for its trial.
TEST(ConstellationServer, EachLightTakesOneStarsCostAndACompleteConstellationOpensItsAwardOnce) {
  LiveServer server;
  server.EnterNewCharacter();
  server.Arrange([](server::Player me) { me.Give(kStardust, 100); });
  Protocol_character::ConstellationActive(0);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotAllowed)) << "closed below level 25";
  EXPECT_EQ(Stardust(), 100);

  server.Arrange([](server::Player me) { me.SetLevel(kConstellationsOpen); });
  Protocol_activity::CompleteTask(kFirstAward, kConstellationTask);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotAllowed)) << "not complete yet";
  for (int star = 1; star <= 5; ++star) {
    // The guide's flag buys nothing.
    Protocol_character::ConstellationActive(1);
    ASSERT_EQ(AwaitReplies(), 0);
  }
  // The fifth star completes the constellation: the first number goes up and the star count starts
  // again from 0.
  EXPECT_EQ(Progress(), (std::pair{1, 0}));
  // The five stars cost 20 together, which leaves 80.
  EXPECT_EQ(Stardust(), 100 - (2 + 3 + 4 + 5 + 6));

  Protocol_character::ConstellationActive(0);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotAllowed)) << "the second's trial asks for level 28";
  EXPECT_EQ(Progress(), (std::pair{1, 0}));

  Protocol_activity::CompleteTask(kFirstAward, kConstellationTask);
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Stardust(), 80 + 5);
  Protocol_activity::CompleteTask(kFirstAward, kConstellationTask);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotAllowed)) << "claimed once";

  // Level 28 meets the trial, and paying 83 of the 85 leaves 2. The next refusal is therefore
  // about the cost, and it must take nothing.
  server.Arrange([](server::Player me) {
    me.SetLevel(kSecondTrial);
    me.Pay(kStardust, 83);
  });
  Protocol_character::ConstellationActive(0);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotEnough)) << "2 stardust for a star of 3";
  EXPECT_EQ(Progress(), (std::pair{1, 0}));
  EXPECT_EQ(Stardust(), 2);
}

}  // namespace
}  // namespace tavu
