/*
 * Sets the server clock and binds replies to test when each boss runs, what the countdowns show
 * and how ranks, fight logs and daily records are read. The clock's date is fixed, so "today" is
 * 2030-06-10 whenever a test has set a time, which it does before asking a rule that depends on
 * it. The fixture's player stays in force under the later replies, which carry only the section
 * under test.
 */
#include <gtest/gtest.h>

#include "data/data_storage.h"
#include "engine/core/text.h"
#include "game/rules/campaign/world_boss_rules.h"
#include "shell/time_manager.h"
#include "tests/support/data/stores.h"

namespace tavu {
namespace {

using namespace UIFeatureWorldBoss;

void At(std::string_view time) { TimeManager::SyncServerTime(FormatText("2030-06-10 {0}", time)); }

/// Two bosses of the day: one at 20:00 for half an hour, one at 23:30 that would run past midnight.
class WorldBossRules : public testing::Test {
 protected:
  void SetUp() override {
    AddTableRows("world_boss_config", R"([{"id": 7, "name": "Dusk Wyrm", "start_time": "20:00", "alive_time": 30},
        {"id": 8, "name": "Night Wyrm", "start_time": "23:30", "alive_time": 60}])");
    BindReply({{"character_info", R"({"id": 1})"}});
  }
};

TEST_F(WorldBossRules, RunsInItsDailyWindowOnly) {
  struct Case {
    std::string_view time;
    int running;
  };
  // A window includes its start and excludes its end: 20:29:59 runs, 20:30:00 does not. Boss 8
  // would last until 00:30, but nothing runs at 00:15, since a window isn't carried into the next
  // day.
  for (const Case& c : std::initializer_list<Case>{
           {"19:59:59", 0}, {"20:00:00", 7}, {"20:29:59", 7}, {"20:30:00", 0}, {"23:45:00", 8}, {"00:15:00", 0}}) {
    At(c.time);
    const Ref<world_boss_config> running = GetCurrentStartWorldBoss();
    EXPECT_EQ(running ? running->id : 0, c.running) << c.time;
    // Between the windows the first row is shown, whichever starts sooner.
    EXPECT_EQ(GetShowWorldBossConfigId(), c.running ? c.running : 7) << c.time;
  }
}

TEST_F(WorldBossRules, OverlappingWindowsGoToTheEarlierRow) {
  // Row 8 is replaced by one with a window from 20:10 to 21:10, so at 20:15 both bosses are
  // running.
  AddTableRows("world_boss_config", R"([{"id": 8, "start_time": "20:10", "alive_time": 60}])");
  At("20:15:00");
  EXPECT_EQ(GetCurrentStartWorldBoss()->id, 7);
}

TEST_F(WorldBossRules, CountsDownToTheNextStartInWholeDays) {
  At("19:00:00");
  EXPECT_EQ(GetNextWorldBossRefreshTime(), "01:00:00");
  // From the start on, the next one is a day away, not nothing.
  At("20:00:00");
  EXPECT_EQ(GetNextWorldBossRefreshTime(), "24:00:00");
  At("20:10:00");
  // Boss 8 starts in 03:20:00, yet the countdown is to the next start of boss 7, at 20:00
  // tomorrow.
  EXPECT_EQ(GetNextWorldBossRefreshTime(), "23:50:00");
  EXPECT_EQ(GetCurrentWorldBossRunAwayTime(*GetWorldBossConfigById(7)), "00:20:00");
}

TEST_F(WorldBossRules, RanksLogsAndTodaysRecord) {
  // The ranks arrive out of order, and the list has to come back sorted.
  BindReply({{"world_boss_rank_info", R"([{"character_id": 5, "rank": 3}, {"character_id": 1, "rank": 2},
                {"character_id": 6, "rank": 1}])"}});
  std::vector<int> ranks;
  for (const auto& entry : GetWorldBossRankLst()) ranks.push_back(entry->rank);
  EXPECT_EQ(ranks, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(GetMyWorldBossRankInfo()->rank, 2);

  AddTableRows("message_config", R"([{"id": 10485, "chs": "%name%:%monster%:%num%"}])");
  std::string fights = "[";
  for (int i = 1; i <= 14; ++i) {
    // Odd fights are the player's and even ones character 9's, while damage and time both grow
    // with the number. The log keeps the newest ten, 14 down to 5; the player's latest is fight
    // 13, hence 1300 below.
    fights += FormatText(R"({0}{{"id": {1}, "character_name": "P{1}", "character_id": {2}, "damage": {3},
        "last_fight": "2030-06-10 20:{4:02}:00"}})",
                         i > 1 ? "," : "", i, i % 2 ? 1 : 9, 100 * i, i);
  }
  BindReply({{"world_boss_daily_log_info", fights + "]"}});
  const std::vector<std::string>& log = GetWorldBossLogLst("Wyrm");
  ASSERT_EQ(log.size(), 10u);
  EXPECT_EQ(log.front(), "P14:Wyrm:1400");
  EXPECT_EQ(log.back(), "P5:Wyrm:500");
  EXPECT_EQ(GetWorldBossCurrentDamageByLogLst(), 1300);  // The player's latest, not largest.

  At("21:00:00");
  // Boss 7 has a record of yesterday and one whose time is no date, and neither counts as today's.
  BindReply({{"world_boss_daily_info", R"([{"character_id": 1, "boss_id": 7, "last_fight": "2030-06-09 20:05:00"},
        {"character_id": 1, "boss_id": 7, "last_fight": "0"}, {"character_id": 1, "boss_id": 8,
        "last_fight": "2030-06-10 20:05:00"}])"}});
  EXPECT_EQ(GetCurrentWorldBossDailyInfo(7), nullptr);
  ASSERT_NE(GetCurrentWorldBossDailyInfo(8), nullptr);

  // Rank 5 is past the badges, and 0 and -1 are no places at all.
  for (const auto& [rank, badge] :
       {std::pair(0, ""), {1, "UI_Icon_Ranking_No1"}, {4, "UI_Icon_Ranking_No4"}, {5, ""}, {-1, ""}}) {
    EXPECT_EQ(GetRankImg(rank), badge) << rank;
  }
}

TEST_F(WorldBossRules, TheLastFightIsTodaysLatestRecordOfAFight) {
  At("21:00:00");
  // The day of the month comes in with the time, as in "09 22:00:00", so that a record can be
  // yesterday's.
  const auto day = [](int boss, std::string_view fought, int fights, int rank) {
    return FormatText(R"({{"character_id": 1, "boss_id": {0}, "last_fight": "2030-06-{1}", "total_fight": {2},
        "rank": {3}, "buff_count": 1}})",
                      boss, fought, fights, rank);
  };
  // The first record is an earlier fight's; yesterday's fight and a blessing bought later hold no rank of today's.
  BindReply({{"world_boss_daily_info", "[" + day(7, "10 20:05:00", 1, 2) + "," + day(8, "10 20:40:00", 2, 1) + "," +
                                           day(9, "09 22:00:00", 3, 5) + "," + day(10, "10 20:50:00", 0, 0) + "]"}});
  ASSERT_NE(GetLastFoughtWorldBossDailyInfo(), nullptr);
  // Record 10 is today's latest but has no fights, and 9 is of yesterday. Of 7 at 20:05 and 8 at
  // 20:40 the later wins.
  EXPECT_EQ(GetLastFoughtWorldBossDailyInfo()->boss_id, 8);
  BindReply({{"world_boss_daily_info", "[" + day(10, "10 20:50:00", 0, 0) + "]"}});
  EXPECT_EQ(GetLastFoughtWorldBossDailyInfo(), nullptr);
}

}  // namespace
}  // namespace tavu
