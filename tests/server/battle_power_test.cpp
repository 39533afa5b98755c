#include <gtest/gtest.h>

#include <climits>
#include <tuple>

#include "data/data_storage.h"
#include "engine/core/date_time.h"
#include "engine/core/time.h"
#include "protocol/requests.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::ErrorCode;
using server::Player;

ErrorCode Outcome() { return static_cast<ErrorCode>(AwaitReplies()); }

// The level table gives 400 at level 1, 90 more each level and 4000 more each rebirth; a claim is kept up to ten times
// that, and the bests follow what was kept.
TEST(BattlePower, TheClientsWordIsKeptUpToWhatTheSavedLevelAllows) {
  struct Case {
    int reborn, level, claim, kept;
  };
  constexpr Case kCases[] = {{0, 1, 877, 877},        {0, 1, INT_MAX, 4000},  {0, 1, 4001, 4000}, {0, 30, 20000, 20000},
                             {0, 30, 1000000, 30100}, {1, 1, 1000000, 44000}, {0, 30, 0, 0}};
  LiveServer server;
  const int id = server.EnterNewCharacter();
  for (const Case& test : kCases) {
    SCOPED_TRACE(testing::Message() << "reborn " << test.reborn << ", level " << test.level << ", " << test.claim);
    server.Arrange([&](Player me) {
      me.Info().reborn = test.reborn;
      me.SetLevel(test.level);
    });
    Protocol_character::SyncAttrib(test.claim);
    ASSERT_EQ(Outcome(), ErrorCode{});
    EXPECT_EQ(DataStorage::Instance().my_character_info->battle_power, test.kept);
  }
  server->Edit([&](server::Request& request) {
    const auto& statistics = request.Character(id).One<character_statistic_info>();
    EXPECT_EQ(statistics.best_battle_power, 44000);
    EXPECT_EQ(statistics.best_battle_power_history, 44000);
  });

  // A slot's jewels, stars and grade, the constellations and the lasting potions stay through a rebirth and add their
  // own parts: a perfect ruby is 440 strength, 8 each, and so is a perfect emerald's agility; a slot's star 40 and
  // a grade 100; the first constellation's five stars and two of the second 600 each.
  server.Arrange([](Player me) {
    me.Info().reborn = 0;
    me.SetLevel(1);
    equipslot_info& slot = *me.Rows<equipslot_info>().First();
    std::tie(slot.slot1, slot.slot2, slot.star, slot.grade) = std::tuple(200110, 200410, 2, 1);
    constellation_info& lit = me.One<constellation_info>();
    std::tie(lit.current_constellation, lit.current_star) = std::tuple(1, 2);
    me.Info().potion_effect = "(3,20),(1,150)";
  });
  Protocol_character::SyncAttrib(INT_MAX);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(DataStorage::Instance().my_character_info->battle_power,
            4000 + 3520 + 3520 + 80 + 100 + 7 * 600 + 20 * 8 + 150 * 3 / 10);
}

// Day 7 of the sample's carnival has task 20701, "Reach 10000 power"; the power board's hundred contenders are levels
// 5 to 40, the best of them above what a new character's level allows.
TEST(BattlePower, AnInflatedClaimTakesNoPowerTaskAndNoPlaceAtTheTopOfTheBoard) {
  // The power task 20701 is the carnival's on its seventh day, six mornings after the realm's opening, the day on which
  // the server first ran.
  Time::StepDateFrom(DateTime(2025, 6, 1, 12, 0).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
  LiveServer server;
  Time::StepDateFrom(DateTime(2025, 6, 7, 12, 0).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
  server.EnterNewCharacter();
  Protocol_character::SyncAttrib(INT_MAX);
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_activity::ActivityQuestCommit(20701);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  Protocol_utility::GetMyLeaderBoard(kLeaderBoardFightPower);
  ASSERT_EQ(Outcome(), ErrorCode{});
  const today_leader_board_info& today = *DataStorage::Instance().my_today_leader_board_info;
  EXPECT_EQ(today.battle_power, 4000);
  EXPECT_NE(today.battle_power_rank, 1.0F);
  EXPECT_NE(today.battle_power_rank_once, 1.0F);

  server.Arrange([](Player me) { me.SetLevel(30); });
  Protocol_character::SyncAttrib(10000);
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_activity::ActivityQuestCommit(20701);
  EXPECT_EQ(Outcome(), ErrorCode{}) << "a power that the level allows";
}

}  // namespace
}  // namespace tavu
