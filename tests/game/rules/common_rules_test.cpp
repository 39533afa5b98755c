/*
 * Checks the shared text and cost rules: shortened amounts, durations, dates, names and colours,
 * daily prices, arena leagues and quests. Most cases run a list of inputs with their expected
 * results through one function. Language, server time, tables and replies are shared state that
 * the functions read, so each case sets what it needs before the calls, and some change it halfway
 * to test the other outcome.
 */
#include <gtest/gtest.h>

#include <limits>

#include "data/conditions/enum_condition_helper.h"
#include "data/prototype_storage.h"
#include "engine/core/text.h"
#include "game/player/items/item.h"
#include "game/player/quests/quest.h"
#include "game/rules/arena/arena_rules.h"
#include "game/rules/common/amount_text.h"
#include "game/rules/common/colors.h"
#include "game/rules/common/costs.h"
#include "game/rules/common/quest_text.h"
#include "game/rules/common/time_text.h"
#include "shell/deployment.h"
#include "shell/time_manager.h"
#include "tests/support/data/stores.h"
#include "tests/support/game/entered_player.h"

namespace tavu {
namespace {

using namespace UIFeatureCommon;
using namespace UIFeatureSysCost;

TEST(CommonRules, ShortensAmountsInBothStyles) {
  LoadContentTables();
  // The first pair fixes the element type with a double, which leaves room for 3e9, a value beyond
  // a 32-bit int. 1250 is a tie at one decimal, 1.25K, and is written 1.2K.
  for (const auto& [amount, text] :
       {std::pair(999.0, "999"), {1000, "1K"}, {1250, "1.2K"}, {2.5e6, "2.5M"}, {3e9, "3B"}}) {
    EXPECT_EQ(GetAmountStyle(amount), text);
  }
  // What rounds to a thousand of one unit is written in the next.
  for (const auto& [amount, text] : {std::pair(999949.0, "999.9K"),
                                     {999950, "1M"},
                                     {999999, "1M"},
                                     {1000000, "1M"},
                                     {1049999, "1M"},
                                     {999949999, "999.9M"},
                                     {999950000, "1B"},
                                     {999999999, "1B"},
                                     {1000000000, "1B"},
                                     {999950000000, "1000B"}}) {
    // 999949 is 999.949K and stays 999.9K, while 999950 would round to 1000.0K and moves on to 1M.
    // B is the largest unit, so the last amount remains 1000B.
    EXPECT_EQ(GetAmountStyle_en(amount), text) << amount;
  }
  // The language switch has to follow the English checks, since GetAmountStyle takes its style
  // from it.
  Deployment::Current().distribution.languageType = NqLanguageType::CHS;
  for (const auto& [amount, text] : {std::pair(999999.0, "999999"),
                                     {1e6, "100万"},
                                     {12345678, "1235万"},
                                     {123456789, "1.235亿"},
                                     // The house rule keeps a figure that rounds up to 10000 in its own unit.
                                     {99995000, "10000万"}}) {
    // Amounts below a million are written in full. 12345678 / 10000 is 1234.57 and rounds to
    // 1235万, while 亿 keeps three decimals: 123456789 / 100000000 gives 1.235.
    EXPECT_EQ(GetAmountStyle(amount), text) << amount;
  }
}

TEST(CommonRules, WritesDurations) {
  LoadContentTables();
  // Each format drops or keeps different parts. 4500 seconds stay 75 minutes without becoming an
  // hour, and 3661 loses its last second. GetBagFullCHString takes minutes: 1445 is 1440 + 5, a
  // day and five minutes. The flag of GetTimeChString adds the seconds and also writes units that
  // are zero.
  for (const auto& [text, expected] : {std::pair(GetTimeString(61), "00:01:01"),
                                       {GetTimeString(360000), "100:00:00"},
                                       {GetTimeStringNoMinutes(4500), "75:00"},
                                       {BuffLeftTime(0.5f), "0s"},
                                       {BuffLeftTime(3661), "1h 1m"},
                                       {BuffLeftTime(86430), "1d"},
                                       {GetBagFullCHString(1445), "1d 5m"},
                                       {GetTimeChString(30, false), ""},
                                       {GetTimeChString(30, true), "0d 0h 0m 30s"}}) {
    EXPECT_EQ(Replace(text, "\u00A0", " "), expected);
  }
}

TEST(CommonRules, CountsWholeSecondsOfSpansBeyondAnInt) {
  TimeManager::SyncServerTime("2024-05-02 05:01:00");
  const DateTime now = TimeManager::Now();
  // Fractions are cut towards zero, so -90.5 gives -90 and not -91. Spans that don't fit are held
  // at the limits of int instead of wrapping round.
  EXPECT_EQ(WholeSeconds(now.AddSeconds(90.5) - now), 90);
  EXPECT_EQ(WholeSeconds(now - now.AddSeconds(90.5)), -90);
  // From the earliest date, as a time that doesn't parse gives: far beyond an int, and still in the past.
  EXPECT_EQ(WholeSeconds(DateTime() - now), std::numeric_limits<int>::min());
  EXPECT_EQ(WholeSeconds(now - DateTime()), std::numeric_limits<int>::max());
}

TEST(CommonRules, CountsFromTheGameDayAndTheOpeningDay) {
  TimeManager::SyncServerTime("2024-05-02 05:01:00");
  // The game day turns at 05:00, and that moment already belongs to the new day. At 05:01, a time
  // of 04:59 therefore lies in the previous one.
  EXPECT_FALSE(IsInCurrentDailyCD("2024-05-02 04:59:00"));
  EXPECT_TRUE(IsInCurrentDailyCD("2024-05-02 05:00:00"));
  EXPECT_EQ(GetOpenTimeToAbsoluteTime("2000-01-03 10:00:00"), "");
  AddTableRows("server_config", R"([{"id": 1, "open_time": "2019-03-10 09:30:00"}])");
  // The given date is an offset from 2000-01-01. The 3rd is two days later, so the opening day,
  // March 10, becomes March 12. The hour comes from the argument and not from the opening time.
  // Without a server row, the result above is empty.
  EXPECT_EQ(GetOpenTimeToAbsoluteTime("2000-01-03 10:00:00"), "2019-03-12 10:00:00");
}

TEST(CommonRules, ChecksNamesAndReadsColourTags) {
  // A Han character counts as two: 1 + 1 + 2 = 4.
  EXPECT_EQ(CalWordsLength("ab勇"), 4);
  EXPECT_TRUE(IsLegalWord("a b"));
  EXPECT_TRUE(IsLegalWord("a？"));
  EXPECT_FALSE(IsLegalWord("勇者"));
  // Channels are cut, not rounded: 0.5 * 255 = 127.5 becomes 7F. Alpha isn't written.
  EXPECT_EQ(RGBToHexColor(1, 0.5f, 0, 1), "#FF7F00");
  EXPECT_EQ(UIFeatureColor::getRawColor("<color=#64ba2e>+5</color>"), Color::FromBytes(0x64, 0xba, 0x2e));
  // A colour code with too few digits gives black.
  EXPECT_EQ(UIFeatureColor::getRawColor("<color=#64>+5</color>"), Color::Black());
  EXPECT_EQ(UIFeatureColor::getRawText("<color=red>5</color>/9"), "5/9");
}

TEST(CommonRules, PricesDailyPurchases) {
  // A cost such as "1*7" reads as currency 1, amount 7. The times column is the last purchase a
  // row covers, so the first costs 10 and the second to fifth cost 30. A value of -1 means there
  // is no limit.
  AddTableRows("dailycost_config", R"([{"id": 1, "module": 1216, "times": 1, "cost": "2*10"},
      {"id": 2, "module": 1216, "times": 5, "cost": "2*30"}, {"id": 3, "module": 1238, "times": -1, "cost": "1*7"}])");
  AddTableRows("dailyrefresh_config",
               R"([{"id": 1, "module": 1016, "num": 2}, {"id": 2, "module": 1016, "num": 4, "is_vip": 2}])");
  BindReply({{"character_info", R"({"id": 1, "is_vip": 3})"},
             {"character_daily_info", R"({"id": 1, "arena_count": 4})"},
             {"character_daily_buy_info", R"({"id": 1, "arena_count": 3})"}});
  // The player's VIP 3 meets the row that asks for 2, which raises the limit from 2 to 4.
  EXPECT_EQ(GetDailyLimitMaxTime(1016), 4);
  // Three of five purchases are used, which leaves 2. Both fall in the 30 band, hence the 60
  // below.
  EXPECT_EQ(GetLeftCanBuyTime(1216), 2);
  EXPECT_EQ(GetAllCostBuySeveralTimes(1216, 3), 60);
  EXPECT_EQ(GetLeftCanBuyTime(1238), kUnlimited);
  EXPECT_EQ(GetCostByTimes(1238, 99), (Price{1, 7}));
  // The four daily runs are used up, so the state carries the price of the fourth purchase. With
  // five bought, no purchase is left and the state becomes Exhausted.
  EXPECT_EQ(GetRefreshState(1016, 1216).costNum, 30);
  BindReply({{"character_daily_buy_info", R"({"id": 1, "arena_count": 5})"}});
  EXPECT_EQ(GetRefreshState(1016, 1216).state, RefreshState::Exhausted);
}

TEST(ArenaRules, TheNextLeaguesPointsUpToTheTopAndOnlyLadderPointsCount) {
  LoadContentTables();
  PrototypeStorage::Instance().dict_ladder_level_config.Clear();
  AddTableRows("ladder_level_config", R"j([{"id": 1, "level": 1, "icon": "I1", "level_nanme": "One",
      "condition": "(116,0)"}, {"id": 2, "level": 2, "condition": "(115,100)"},
      {"id": 3, "level": 3, "condition": "(116,250)"}, {"id": 5, "level": 5, "condition": "(116,1000)"}])j");
  // The points come from the row one level up, and condition 116 is the one that counts. Level 1
  // gives 0 because row 2 uses 115, and level 3 gives 0 because there is no row 4. Level 7 lies
  // past the top and gets the points of the last row.
  for (const auto& [level, needed] : {std::pair(0, 0), {1, 0}, {2, 250}, {3, 0}, {4, 1000}, {7, 1000}}) {
    EXPECT_EQ(UIFeatureArena::GetArenaUpCurrentLevelNeedScore(level), needed) << level;
  }
  EXPECT_EQ(UIFeatureArena::GetArenaLevelGroup(1), "One");
  EXPECT_EQ(UIFeatureArena::GetArenaLevelGroupIcon(1), "I1");
  EXPECT_EQ(UIFeatureArena::GetArenaLevelGroup(4), "");
  EXPECT_EQ(UIFeatureArena::GetArenaLevelGroupIcon(4), "");
}

// Builds a quest with one objective per pair of progress and target. Adding the number of
// objectives so far gives each its own condition: the first gets ENUM_CONDITION_LEVEL and the
// second the value after it.
Ref<Quest> QuestOf(int taskType, std::initializer_list<std::pair<int, int>> progressAndTargets) {
  const Ref<Quest> quest = MakeRef<Quest>();
  quest->TaskType = taskType;
  for (const auto& [progress, target] : progressAndTargets) {
    const Ref<CommonObjective> objective = MakeRef<CommonObjective>();
    objective->SetConditionEnum(ENUM_CONDITION_LEVEL + quest->Objectives().Objectives().size());
    objective->SetCompleteValue(target);
    objective->SetProgress(progress);
    objective->Description = "Win " + ToText(target);
    quest->Objectives().AddObjective(objective);
  }
  return quest;
}

TEST(CommonRules, TellsAQuestsStateProgressAndRewards) {
  InstallLocalPlayer();
  using enum UIEnum_Missionstatus;
  const Ref<Quest> open = QuestOf(1, {{0, 5}, {2, 3}});
  // Progress and targets are summed over the objectives: 0 + 2 of 5 + 3.
  EXPECT_EQ(GetQuestProgress(*open), std::pair(2, 8));
  EXPECT_EQ(GetQuestProgress(*open->Objectives().Objectives()[0]), std::pair(0, 5));
  EXPECT_EQ(GetQuestCompleteDes(*open), "Win 5 Win 3 ");
  EXPECT_EQ(GetQuestStatus(*open), Ing);
  // For an unfinished quest, a related UI turns Ing into G0, and HideAnim then takes precedence
  // over that with Done.
  open->RelatedUI = 5;
  EXPECT_EQ(GetQuestStatus(*open), G0);
  open->HideAnim = true;
  EXPECT_EQ(GetQuestStatus(*open), Done);

  const Ref<Quest> met = QuestOf(1, {{3, 3}});
  met->RelatedUI = 5;
  // Met objectives outrank the related UI. The quest waits at Reward until it has a complete time,
  // whereas a single objective is Done at once.
  EXPECT_EQ(GetQuestStatus(*met), Reward);
  EXPECT_EQ(GetQuestStatus(*met->Objectives().Objectives()[0]), Done);
  met->SetCompleteTime("2024-05-02 10:00:00");
  EXPECT_EQ(GetQuestStatus(*met), Done);

  // A helper task waits for the one before it to be turned in, however far it has got.
  const Ref<Quest> helper = QuestOf(ENUM_TASK_TYPE_NEWBIE_HELP_TASK, {{3, 3}});
  EXPECT_EQ(GetQuestStatus(*helper), Reward);
  helper->PreQuestId = 9901;
  EXPECT_EQ(GetQuestStatus(*helper), Ing);

  met->Rewards().AddReward(1, 100);
  met->Rewards().AddReward(424242, 1);  // No such item.
  met->Rewards().AddReward(2, 5);
  // The unknown item is skipped without leaving a gap, so the third reward stands at index 1. The
  // description follows the same list and puts a space after each entry.
  const auto items = GetQuestAwardLst(*met);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1]->Stack, 5);
  EXPECT_EQ(GetQuestAwardDes(*met), fmt::format("{}\u00A0×100 {}\u00A0×5 ", items[0]->Name, items[1]->Name));
  EXPECT_EQ(GetQuestAwardDes(*open), "");
}

TEST(CommonRules, CountsTimeLeftWithoutItsDays) {
  TimeManager::SyncServerTime("2024-05-02 05:00:00");
  const DateTime now = TimeManager::Now();
  // 26 hours are one day and two hours. The clock text shows what remains after whole days, and
  // GetLeftTime_Day shows the day. A time in the past gives zeros, not a negative text.
  EXPECT_EQ(GetLeftTime_Standard(now.AddHours(26).AddSeconds(5)), "02:00:05");
  EXPECT_EQ(GetLeftTime_Day(now.AddHours(26)), "01");
  EXPECT_EQ(GetLeftTime_Standard(now.AddSeconds(-30)), "00:00:00");
  // Equal times already count as out of date.
  EXPECT_TRUE(isOutDate(now, now));
  EXPECT_FALSE(isOutDate(now, now.AddSeconds(-1)));
}

}  // namespace
}  // namespace tavu
