#include <gtest/gtest.h>

#include "data/data_storage.h"
#include "engine/core/time.h"
#include "game/account/account.h"
#include "protocol/requests.h"
#include "shell/time_manager.h"
#include "tests/support/engine/frames.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

TEST(ServerClock, FollowsAGmTimeMoveAtOnceAndIsNotSetBackByAMoveOfNoMinutes) {
  const DateTime noon(2030, 1, 2, 12, 0);
  Time::StepDateFrom(noon.UnixSeconds() * 1000, Time::UtcOffsetSeconds());
  RegisterAccount();
  LiveServer server;
  server.EnterNewCharacter();
  TimeManager::SyncServerTime(DataStorage::Instance().my_account_info->last_online);

  Protocol_gm::GMTimeForward(80, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  const DateTime moved = TimeManager::Now();
  EXPECT_GE(moved, noon.AddMinutes(80));
  EXPECT_LT(moved, noon.AddMinutes(81));
  // A countdown to a time the server set after the move reads what the server would say.
  EXPECT_NEAR(TimeManager::GetDurationFromNow(noon.AddMinutes(90).ToString()), 10 * 60, 60);

  // The character was last seen up to a minute before; the clock keeps the server's now.
  TimeManager::SyncServerTime(noon.AddMinutes(80).AddSeconds(50).ToString());
  Protocol_gm::GMTimeForward(0, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_GE(TimeManager::Now(), noon.AddMinutes(80).AddSeconds(50));

  Protocol_gm::GMTimeForward(-5, 0);
  EXPECT_NE(AwaitReplies(), 0);
  EXPECT_GE(TimeManager::Now(), noon.AddMinutes(80).AddSeconds(50));

  // A clock behind, as after a reply answered again, catches up with any move: the record is the server's now.
  StepSeconds(30);
  TimeManager::SyncServerTime(noon.AddMinutes(79).ToString());
  Protocol_gm::GMTimeForward(0, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_GE(TimeManager::Now(), noon.AddMinutes(80).AddSeconds(30));
}

}  // namespace
}  // namespace tavu
