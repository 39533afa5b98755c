#include <gtest/gtest.h>

#include <fmt/format.h>

#include "data/conditions/enum_condition_helper.h"
#include "data/data_manager.h"
#include "data/data_storage.h"
#include "data/guild_battle_rules.h"
#include "engine/core/date_time.h"
#include "engine/core/time.h"
#include "game/tips/tips_manager.h"
#include "protocol/requests.h"
#include "shell/time_manager.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"

namespace tavu {
namespace {

constexpr int kBattleLevel = 30;

/// The calendar that the server reads, in January 2030, and the game's clock with it.
void SetClock(int day, int hour, int minute, int second) {
  const DateTime at(2030, 1, day, hour, minute, second);
  Time::StepDateFrom(at.UnixSeconds() * 1000, Time::UtcOffsetSeconds());
  TimeManager::SyncServerTime(at.ToString());
}

bool DotLit() {
  StepSeconds(0.2f);
  return TipsManager::Instance().getTipsValue("130") > 0;
}

/// The challenges' dot lights only while a challenge can be made: in the battle's hours, from 10:00 to 22:00 on the
/// server's calendar, with one left today. A player who comes back learns the stage on entering, before any page of
/// the battle has asked for it.
TEST(GuildBattleDot, LightsOnlyInTheBattlesHoursWithAChallengeLeft) {
  SetClock(2, 12, 0, 0);
  EnteredPlayer server;
  const int me = server.id;
  server.Arrange([](server::Player player) {
    player.SetLevel(kBattleLevel);
    player.Give(ENUM_CONDITION_DIAMOND, 2000);
  });
  Protocol_guild::GuildCreate("Lamplighters", "");
  ASSERT_EQ(AwaitReplies(), 0);
  TipsManager::Instance().CreateTipsDict();
  ASSERT_TRUE(DotLit()) << "at noon, with the day's challenges";

  struct Hour {
    int hour, minute, second;
    bool lit;
  };
  // The next day: 05:00 makes a round ready, 10:00 opens it and 22:00 counts its scores.
  const Hour hours[] = {{9, 59, 59, false}, {10, 0, 0, true},  {10, 0, 1, true},
                        {21, 59, 59, true}, {22, 0, 0, false}, {22, 0, 1, false}};
  for (const Hour& at : hours) {
    SCOPED_TRACE(fmt::format("{:02}:{:02}:{:02}", at.hour, at.minute, at.second));
    SetClock(3, at.hour, at.minute, at.second);
    DataStorage::Instance().dict_world_global_info.Clear();
    server.Enter(me);
    ASSERT_TRUE(DataStorage::Instance().dict_world_global_info.Get(GuildBattleRules::kStageRecord));
    EXPECT_EQ(DotLit(), at.lit);
  }

  // The battle's end puts the dot out by the game's clock, before any reply has moved the stage on; and the day's last
  // challenge does too.
  SetClock(4, 21, 59, 50);
  server.Enter(me);
  ASSERT_TRUE(DotLit());
  StepSeconds(8);
  EXPECT_TRUE(DotLit()) << "still fought";
  StepSeconds(3);
  EXPECT_FALSE(DotLit()) << "the scores are being counted";
  // The next day's battle comes with any reply, though its stage reads as yesterday's did.
  SetClock(5, 12, 0, 0);
  Protocol_utility::GetAllEmail(0, 20);
  ASSERT_EQ(AwaitReplies(), 0);
  ASSERT_TRUE(DotLit());
  server.Arrange([](server::Player player) { player.Give(ENUM_CONDITION_GUILD_BATTLE_COUNT, 3); });
  EXPECT_FALSE(DotLit()) << "no challenge left today";
}

}  // namespace
}  // namespace tavu
