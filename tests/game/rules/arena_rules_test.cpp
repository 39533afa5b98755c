/*
 * Checks the arena's rewards, its weekly schedule, its daily resets and the reading of challenger
 * JSON. The first three tests set up shared tables, bound replies or the server clock and then ask
 * rules that read this state for themselves; the last one passes its text straight in. Expected
 * messages are looked up through Message, so the checks don't depend on their wording.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "data/local_data.h"
#include "data/prototype_storage.h"
#include "engine/core/text.h"
#include "game/rules/arena/arena_rules.h"
#include "game/rules/arena/challenge_info.h"
#include "shell/time_manager.h"
#include "tests/support/data/stores.h"

namespace tavu {
namespace {

using namespace UIFeatureArena;

void At(std::string_view time) { TimeManager::SyncServerTime(time); }
std::string Message(int id) { return DataParserHelper::getMessage(id); }

void ArrangeMatches() {
  // Clearing first leaves rows for slots 1 and 2 alone. Their awards list the pairs in opposite
  // order, which shows that an amount is found by the id before the star: 116 gives the scores 20
  // and 25, and 6 gives the coins 10 and 12.
  PrototypeStorage::Instance().dict_ladder_search_match_config.Clear();
  AddTableRows("ladder_search_match_config",
               R"json([{"id": 1, "award": "(6*10),(116*20)"}, {"id": 2, "award": "(116*25),(6*12)"}])json");
}

TEST(ArenaRules, AWinIsWorthWhatItsSlotSaysAndTheAdjustmentNeedsFourNumbers) {
  ArrangeMatches();
  BindReply({{"character_challenge_info",
              R"json({"id": 1, "match_id_1": 11, "match_id_2": 12, "match_id_3": 13, "match_id_4": 14,
                      "battle_power_adjust": "0,-50,100"})json"}});
  EXPECT_EQ(GetArenaChallengeIndex(12), 2);
  EXPECT_EQ(GetArenaChallengeAddScore(11), 20);
  EXPECT_EQ(GetArenaChallengeAddCoin(11), 10);
  EXPECT_EQ(GetArenaChallengeAddScore(12), 25);
  EXPECT_EQ(GetArenaChallengeAddCoin(12), 12);
  // A stranger is valued by the row of slot 0, which there isn't; nor is there one of slot 3.
  EXPECT_EQ(GetArenaChallengeAddScore(99), 0);
  EXPECT_EQ(GetArenaChallengeAddCoin(99), 0);
  EXPECT_EQ(GetArenaChallengeAddScore(13), 0);
  EXPECT_EQ(GetArenaChallengeAdjustBattlePower(12), 0);
  // Three numbers gave match 12 an adjustment of 0, so an incomplete list is ignored as a whole.
  // With four, a slot takes the number at its own position: slot 2 the second, -50, and slot 4 the
  // fourth, 7.
  DataStorage::Instance().my_character_challenge_info->battle_power_adjust = "0,-50,100,7";
  EXPECT_EQ(GetArenaChallengeAdjustBattlePower(12), -50);
  EXPECT_EQ(GetArenaChallengeAdjustBattlePower(14), 7);
  EXPECT_EQ(GetArenaChallengeAdjustBattlePower(99), 0);
}

TEST(ArenaRules, TheWeekPausesOnMondayMorningAndCountsDownItsLastDays) {
  struct Case {
    const char* now;
    bool pause;
    bool review;
    std::string ending;
  };
  // 2030-06-10 is a Monday.
  for (const Case& c : {Case{"2030-06-10 03:00:00", true, true, ""}, Case{"2030-06-10 05:00:00", false, true, ""},
                        Case{"2030-06-10 08:00:01", false, false, ""}, Case{"2030-06-14 00:00:00", false, false, ""},
                        Case{"2030-06-15 12:00:00", false, false, "2" + Message(4185)},
                        Case{"2030-06-16 12:00:00", false, false, "12" + Message(4186)},
                        Case{"2030-06-16 23:30:00", false, false, ""}}) {
    At(c.now);
    EXPECT_EQ(CheckIsCoolDown(), c.pause) << c.now;
    EXPECT_EQ(CheckShowRank(), c.review) << c.now;
    // The countdown rounds up. At noon on Saturday 36 hours are left and it shows 2, for days; at
    // noon on Sunday it shows 12, for hours. With half an hour left it is empty, as it is with
    // three full days to go.
    EXPECT_EQ(GetGameOverCoolDownTimeStr(), c.ending) << c.now;
    // The dates change at midnight, not with the end of the pause: at 03:00 on Monday they are
    // already those of the new week.
    EXPECT_EQ(getWeekStartTime().Date(), DateTime(2030, 6, 10)) << c.now;
    EXPECT_EQ(getWeekEndTime().Date(), DateTime(2030, 6, 16)) << c.now;
  }
  At("2030-06-10 03:00:00");
  EXPECT_EQ(GetCoolDownTimeString(), "02:00:00");
  const std::string month = Message(4759), day = Message(4760), year = Message(4758);
  EXPECT_EQ(GetWeekDateStr(), "6" + month + "10" + day + " - 6" + month + "16" + day);
  // This is a Thursday, so its week runs from 28 December to 3 January. The years are written
  // because the two ends differ in theirs; the June week above goes without.
  At("2026-12-31 12:00:00");
  EXPECT_EQ(GetWeekDateStr(), "2026" + year + "12" + month + "28" + day + " - 2027" + year + "1" + month + "3" + day);
}

TEST(ArenaRules, TasksAndTheReminderGoByTheGameDayNotTheCalendarDay) {
  BindReply({{"character_info", R"json({"id": 7})json"},
             {"task_info", R"json([{"id": 1, "character_id": 7, "task_id": 801, "commit_time": "2030-06-11 21:00:00"},
                  {"id": 2, "character_id": 7, "task_id": 802}])json"}});
  // The game day changes at 05:00, so 21:00 on the 11th and 03:00 on the 12th belong to the same
  // one.
  At("2030-06-12 03:00:00");
  // Claimed last evening, in the same game day.
  EXPECT_TRUE(CheckDailyTaskFinished(801));
  EXPECT_TRUE(CheckTaskFinished(801));
  // Task 802 has a record without a claim time and 803 has no record at all; neither counts as
  // finished.
  EXPECT_FALSE(CheckDailyTaskFinished(802));
  EXPECT_FALSE(CheckDailyTaskFinished(803));
  At("2030-06-12 05:00:00");
  EXPECT_FALSE(CheckDailyTaskFinished(801));

  // The reminder time is kept in local data, so it is removed before and after, or a value left
  // behind could decide the result. The key ends in the character's id, which keeps characters
  // apart.
  LD::Remove(LastRemindTimeKey());
  EXPECT_EQ(LastRemindTimeKey(), "LastRemindTime7");
  EXPECT_TRUE(CheckIsTheFirstTimeInToday());
  LD::Set(LastRemindTimeKey(), "2030-06-11 22:00:00");
  At("2030-06-12 04:00:00");
  EXPECT_FALSE(CheckIsTheFirstTimeInToday());
  At("2030-06-12 05:00:00");
  EXPECT_TRUE(CheckIsTheFirstTimeInToday());
  LD::Remove(LastRemindTimeKey());
}

TEST(ArenaRules, AChallengerIsReadFromItsJsonWithDefaultsForWhatIsMissingOrUnreadable) {
  struct Case {
    std::string_view text;
    std::string name;
    int power, rank, career;
  };
  for (const Case& c : {Case{R"({"name":"Rook","power":3100,"rank":8,"career":2})", "Rook", 3100, 8, 2},
                        Case{R"({"rank":4,"extra":[1]})", "", 0, 4, 0}, Case{"", "", 0, 0, 0},
                        Case{"not json", "", 0, 0, 0}, Case{R"({"name":"Wren","power":"many"})", "Wren", 0, 0, 0}}) {
    // Fields fail one by one: the power that isn't a number becomes 0 while the name Wren is kept.
    // Text that can't be parsed leaves all four at their defaults.
    const ChallengeInfo info = UIFeatureRankingArena::ReadChallengeInfo(c.text);
    EXPECT_EQ(info.name, c.name) << c.text;
    EXPECT_EQ(info.power, c.power) << c.text;
    EXPECT_EQ(info.rank, c.rank) << c.text;
    EXPECT_EQ(info.career, c.career) << c.text;
  }
}

}  // namespace
}  // namespace tavu
