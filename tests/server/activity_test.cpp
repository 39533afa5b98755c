/*
 * Drives a live server through the client's own requests and checks what gifts, quests, draws,
 * missions, timed tasks and sign-ins pay, charge and refuse. A test enters a character, sends a
 * Protocol request, waits for the answer through AwaitReplies (mostly by way of Outcome) and then
 * reads the effect from the client's DataStorage singleton. Arrange changes the player on the
 * server directly, for the levels and money that a case needs but doesn't examine. Game days,
 * windows and a character's age all follow the clock, so a test that depends on dates steps it
 * before the character is made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/enum_short.h"
#include "data/data_storage.h"
#include "data/local_pack.h"
#include "data/prototype_storage.h"
#include "data/wire/income_source.h"
#include "data/wire/task_type.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "game/events.h"
#include "protocol/requests.h"
#include "shell/notify_mgr.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::ErrorCode;
using server::Player;

// The kind of task, sent beside the task's id in CompleteTask. Other tests here send 1, 9, 14 or
// 16 in the same place for their own kinds.
constexpr int kFirstWeekGift = 4;
constexpr int kAdventureLevel = 30;

DataStorage& Mine() { return DataStorage::Instance(); }
// Waits for the answer to what was just sent and reads it as an ErrorCode, so ErrorCode{}, which
// is 0, means success. It yields a single code however many requests went before it, so call it
// after each request whose result matters.
ErrorCode Outcome() { return static_cast<ErrorCode>(AwaitReplies()); }
// Steps the clock to a time in January 2030. The date's seconds are multiplied by 1000 because the
// step is given in milliseconds, and the current offset from UTC is handed back so that it stays
// as it was.
void At(int day, int hour, int minute = 0) {
  Time::StepDateFrom(DateTime(2030, 1, day, hour, minute).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
}
// The gift for day n is task 4000 + n: Claim(2) asks for task 4002.
ErrorCode Claim(int day) {
  Protocol_activity::CompleteTask(4000 + day, kFirstWeekGift);
  return Outcome();
}
// Reads the client's copy of the balance, so a character must have been entered and the replies
// awaited before the number means anything.
int Diamonds() { return Mine().my_character_info->diamond; }

TEST(FirstWeekGifts, OneIsDueForEachGameDayOfTheCharactersAgeAndEachIsGivenOnce) {
  // The character is made at 10:00 on the 2nd, which makes that game day its first day of age.
  At(2, 10);
  LiveServer server;
  server.EnterNewCharacter();
  EXPECT_EQ(Claim(2), ErrorCode::NotAllowed) << "the second day's gift waits for the second day";
  ASSERT_EQ(Claim(1), ErrorCode{});
  EXPECT_EQ(Diamonds(), 100);
  EXPECT_EQ(Claim(1), ErrorCode::NotAllowed) << "given once";
  // One minute before the turn it is still the character's first game day, although the calendar
  // already says the 3rd.
  At(3, 4, 59);
  EXPECT_EQ(Claim(2), ErrorCode::NotAllowed) << "the game day turns at 05:00";
  At(3, 5);
  ASSERT_EQ(Claim(2), ErrorCode{});
  // The 5th is the fourth game day counted from the 2nd, so gifts 3 and 4 are both due while gift
  // 5 is a day early.
  At(5, 12);
  // Days missed are made up, one gift for each day of age.
  ASSERT_EQ(Claim(3), ErrorCode{});
  ASSERT_EQ(Claim(4), ErrorCode{});
  EXPECT_EQ(Claim(5), ErrorCode::NotAllowed);
  // Gifts 2 to 4 bring no diamonds, so the balance still shows the first gift alone.
  EXPECT_EQ(Diamonds(), 100);
}

// Fixture for the adventure quests: a fresh server for each test, with an entered character of
// level 30 who has 200 diamonds. The amounts expected in the tests are counted down from those
// 200.
class AdventureQuests : public testing::Test {
 protected:
  void SetUp() override {
    // The server is a member and so already exists when SetUp runs, but the clock is still stepped
    // before the character enters. The free refresh is counted from this 10:00.
    At(2, 10);
    server_.EnterNewCharacter();
    server_.Arrange([](Player me) {
      me.SetLevel(kAdventureLevel);
      me.Give(ENUM_CONDITION_DIAMOND, 200);
    });
  }

  // Both arguments are flags. (0, 0) is the free refresh, (1, 0) a paid one for 10 diamonds and
  // (1, 1) a paid one for 80 that offers five-star quests.
  static ErrorCode Refresh(int diamond, int fiveStars) {
    Protocol_character::AdventureQuestRefresh(diamond, fiveStars);
    return Outcome();
  }
  // The refresh time stands in for the identity of the offer: unchanged text means that no free
  // refresh took place. It reads the first slot, so a refresh must have filled the slots before.
  static std::string FirstRefreshed() { return Mine().my_adventure_quest_info_arr.First()->system_refresh_time; }

  LiveServer server_;
};

TEST_F(AdventureQuests, TheFreeRefreshComesEveryFourHoursAndThePaidOnesAtOnceForTheirPrice) {
  ASSERT_EQ(Refresh(0, 0), ErrorCode{});
  ASSERT_EQ(Mine().my_adventure_quest_info_arr.Count(), 3);
  const std::string made = FirstRefreshed();
  At(2, 13, 59);
  // A free refresh that isn't due is still answered with success; the unchanged time is what shows
  // that nothing was renewed.
  ASSERT_EQ(Refresh(0, 0), ErrorCode{});
  EXPECT_EQ(FirstRefreshed(), made) << "not yet due";
  // Exactly four hours after the first refresh at 10:00, so the boundary itself counts as due.
  At(2, 14);
  ASSERT_EQ(Refresh(0, 0), ErrorCode{});
  EXPECT_NE(FirstRefreshed(), made);

  // The diamonds run 200 - 80 = 120, then 120 - 10 = 110, then 110 - 80 = 30, which is too little
  // for another refresh at 80.
  ASSERT_EQ(Refresh(1, 1), ErrorCode{});
  EXPECT_EQ(Diamonds(), 120);
  for (const auto& slot : Mine().my_adventure_quest_info_arr) EXPECT_EQ(slot->star, 5);
  ASSERT_EQ(Refresh(1, 0), ErrorCode{});
  EXPECT_EQ(Diamonds(), 110);
  ASSERT_EQ(Refresh(1, 1), ErrorCode{});
  EXPECT_EQ(Refresh(1, 1), ErrorCode::NotEnough) << "30 diamonds left";
  EXPECT_EQ(Diamonds(), 30);
}

TEST_F(AdventureQuests, AQuestOffersItsOwnStarsAndPaysTheirAwardAndAFiveStarOfferIsAllFiveStars) {
  const auto& quests = PrototypeStorage::Instance().dict_adventure_quest_config;
  // Copies the slots out as pairs of quest and stars, so that an offer can be compared with a
  // later one after the stored rows have changed.
  const auto offered = [] {
    std::vector<std::pair<int, int>> slots;
    for (const auto& slot : Mine().my_adventure_quest_info_arr)
      slots.emplace_back(slot->adventure_quest_id, slot->star);
    return slots;
  };
  ASSERT_EQ(Refresh(0, 0), ErrorCode{});
  // An ordinary refresh shows the stars from the quest's own row in the table, not a number rolled
  // apart from it.
  for (const auto& [quest, stars] : offered()) EXPECT_EQ(stars, quests.Get(quest)->star);

  ASSERT_EQ(Refresh(1, 1), ErrorCode{});
  for (const auto& [quest, stars] : offered()) {
    EXPECT_EQ(stars, 5);
    // The slot's star alone would not be enough: the quest behind it must be a five-star one too,
    // since its award is what gets paid.
    EXPECT_EQ(quests.Get(quest)->star, 5) << quest;
  }
  // Taken before the commit, because finishing a quest puts another into its slot and the award to
  // compare with would no longer be found there.
  const adventure_quest_config& first = *quests.Get(offered().front().first);
  const int gold = Mine().my_character_info->gold;
  // The first argument is the slot. Finishing a quest at once costs 20 diamonds, hence 200 - 80 -
  // 20 = 100 further down.
  Protocol_character::AdventureQuestCommit(1, 1);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().my_character_info->gold - gold, DataParserHelper::getIdAndNumsFromString(first.award).front().num);
  EXPECT_EQ(Mine().my_temp_bag_info_arr.Last()->source, EnumShort::ReadId("adventure_quest_income"));
  EXPECT_EQ(Diamonds(), 100);

  // Refused for its price: nothing is spent and the offer stands.
  server_.Arrange([](Player me) { me.Pay(ENUM_CONDITION_DIAMOND, 30); });
  const auto before = offered();
  EXPECT_EQ(Refresh(1, 1), ErrorCode::NotEnough);
  EXPECT_EQ(Diamonds(), 70);
  EXPECT_EQ(offered(), before);
}

TEST_F(AdventureQuests, AQuestFinishedAtOnceIsPaidCountedAndRenewedUntilNoneIsLeftToday) {
  ASSERT_EQ(Refresh(0, 0), ErrorCode{});
  // Brings the balance to 1200, so that five finishes at 20 each leave 1100 and the sixth can't be
  // refused for want of diamonds.
  server_.Arrange([](Player me) { me.Give(ENUM_CONDITION_DIAMOND, 1000); });
  for (int done = 1; done <= 5; ++done) {
    // The same slot is finished five times in a row, which works only because each finish puts a
    // new quest into it.
    Protocol_character::AdventureQuestCommit(2, 1);
    ASSERT_EQ(Outcome(), ErrorCode{}) << done;
    EXPECT_EQ(Mine().my_character_daily_info->adventure_quest_count, done);
  }
  EXPECT_EQ(Diamonds(), 1100);
  Protocol_character::AdventureQuestCommit(2, 1);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed) << "five a day";
  // The slots are numbered from 1 to 3, so 4 is the first number past the end. Neither refusal may
  // take diamonds.
  Protocol_character::AdventureQuestCommit(4, 1);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed) << "no such slot";
  EXPECT_EQ(Diamonds(), 1100);
}

TEST_F(AdventureQuests, NoQuestFillsTwoSlotsAndAFinishedOneGivesWayToAnother) {
  const auto offered = [] {
    std::vector<int> quests;
    for (const auto& slot : Mine().my_adventure_quest_info_arr) quests.push_back(slot->adventure_quest_id);
    return quests;
  };
  // Takes its list by value because it sorts it. The sort is needed since adjacent_find compares
  // neighbours alone: 7, 3, 7 would pass unsorted.
  const auto distinct = [](std::vector<int> quests) {
    std::ranges::sort(quests);
    return std::ranges::adjacent_find(quests) == quests.end();
  };
  ASSERT_EQ(Refresh(0, 0), ErrorCode{});
  // With 1200 diamonds the loop can pay for ten refreshes at 10 and ten at 80, 900 in all, and the
  // 300 left cover five finishes at 20.
  server_.Arrange([](Player me) { me.Give(ENUM_CONDITION_DIAMOND, 1000); });
  // The offers come by chance, so the rule is tried over many rounds. refresh % 2 alternates
  // ordinary and five-star refreshes, as the two may draw from different quests.
  for (int refresh = 0; refresh < 20; ++refresh) {
    ASSERT_EQ(offered().size(), 3u);
    EXPECT_TRUE(distinct(offered())) << refresh;
    ASSERT_EQ(Refresh(1, refresh % 2), ErrorCode{});
  }
  // Looks the slot up by its number rather than its position in the list, so the check doesn't
  // depend on the order of the rows.
  const auto second = [] {
    return Mine()
        .my_adventure_quest_info_arr.Find([](const adventure_quest_info& slot) { return slot.slot == 2; })
        ->adventure_quest_id;
  };
  for (int done = 0; done < 5; ++done) {
    const int before = second();
    Protocol_character::AdventureQuestCommit(2, 1);
    ASSERT_EQ(Outcome(), ErrorCode{});
    // The new quest must differ from the one just finished as well as from those in the other two
    // slots.
    EXPECT_NE(second(), before) << done;
    EXPECT_TRUE(distinct(offered())) << done;
  }
}

TEST_F(AdventureQuests, AHuntIsPaidOnlyForItsStartOnTheQuestsStageAndOnce) {
  ASSERT_EQ(Refresh(0, 0), ErrorCode{});
  const Ref<adventure_quest_info> slot = Mine().my_adventure_quest_info_arr.First();
  const int stage =
      ParseInt(PrototypeStorage::Instance().dict_adventure_quest_config.Get(slot->adventure_quest_id)->stage);
  // The fields of an EndBattle request as text: the stage, 1 for a win, two fields left at 0 and
  // empty, and the slot of the quest that is claimed.
  const std::vector<std::string> won{ToText(stage), "1", "0", "", ToText(slot->slot)};
  // SendAtOnce returns how many of the copies sent succeeded; here the single one must fail.
  EXPECT_EQ(server_.SendAtOnce(1, "EndBattle", won), 0);  // Never started.
  // Another mode's start is no hunt's.
  Protocol_character::StartBattle(401001, 0, "ArenaStart,1");
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(server_.SendAtOnce(1, "EndBattle", won), 0);

  // The start carries no slot; the end names it.
  Protocol_character::StartBattle(stage, 1, "");
  ASSERT_EQ(Outcome(), ErrorCode{});
  // Twenty copies of the same end arrive together and exactly one may be paid: the first uses up
  // the start that the others would need.
  EXPECT_EQ(server_.SendAtOnce(20, "EndBattle", won), 1);
  // Changes nothing on the server. What Arrange does can be read from the client's storage
  // straight after it, and the daily count below is read in that way.
  server_.Arrange([](Player) {});
  EXPECT_EQ(Mine().my_character_daily_info->adventure_quest_count, 1);
}

ErrorCode Commit(int quest) {
  Protocol_activity::ActivityQuestCommit(quest);
  return Outcome();
}
// The points of activity 2000, the carnival. There may be no record before the first points are
// earned, which counts as 0.
int CarnivalPoints() {
  const Ref<activity_progress_info> record =
      Mine().my_activity_progress_info_arr.Find(&activity_progress_info::activity_id, 2000);
  return record ? record->progress : 0;
}

// The sample's carnival counts its days from the realm's opening, the game day on which the server first ran: day 1's
// task 20101 asks for level 2 and its bargain 20111 costs 30 diamonds; day 2's bargain 20211, for 40, opens the next
// morning and day 5's task 20501 four mornings on; the first prize 20001 asks for 20 points. Each gives 10 points.
TEST(ActivityQuests, AClaimIsCheckedAgainstItsDayItsGoalItsPriceAndItsLimitAndItsPointsFillTheBar) {
  // Noon on 4 June is the realm's first game day, so day 2 begins on the 5th at 05:00 and day 5 on
  // the 8th.
  Time::StepDateFrom(DateTime(2025, 6, 4, 12, 0).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
  LiveServer server;
  server.EnterNewCharacter();
  EXPECT_EQ(Commit(20101), ErrorCode::NotAllowed) << "level 1";
  // Level 10 is well past the level 2 that the task asks for.
  server.Arrange([](Player me) { me.SetLevel(10); });
  ASSERT_EQ(Commit(20101), ErrorCode{});
  EXPECT_EQ(Mine().my_temp_bag_info_arr.Last()->source, ENUM_INCOME_SOURCE_TASK_COMMIT);
  EXPECT_EQ(Commit(20101), ErrorCode::NotAllowed) << "once";
  EXPECT_EQ(Commit(20501), ErrorCode::NotAllowed) << "day 5 has not begun";
  EXPECT_EQ(Commit(20001), ErrorCode::NotAllowed) << "10 points of 20";
  // The bargain's day has come and its goal is met, so the refusal is for the price: NotEnough,
  // not NotAllowed.
  EXPECT_EQ(Commit(20111), ErrorCode::NotEnough);
  server.Arrange([](Player me) { me.Give(ENUM_CONDITION_DIAMOND, 40); });
  // 40 diamonds less the price of 30 leave 10, and the second claim brings the points from 10 to
  // the 20 that the first prize asks for.
  ASSERT_EQ(Commit(20111), ErrorCode{});
  EXPECT_EQ(Diamonds(), 10);
  EXPECT_EQ(CarnivalPoints(), 20);
  ASSERT_EQ(Commit(20001), ErrorCode{});
  EXPECT_EQ(Commit(20001), ErrorCode::NotAllowed);
  // An id that the table doesn't have gets an ordinary refusal.
  EXPECT_EQ(Commit(99999), ErrorCode::NotAllowed);
  // With 10 + 40 = 50 diamonds the price of 40 is covered, so day 2's bargain can be refused for
  // its day alone.
  server.Arrange([](Player me) { me.Give(ENUM_CONDITION_DIAMOND, 40); });
  EXPECT_EQ(Commit(20211), ErrorCode::NotAllowed) << "day 2 opens tomorrow";
  EXPECT_EQ(Diamonds(), 50);
  // One minute past the turn of the game day: day 2 is open, day 5 still three mornings away.
  Time::StepDateFrom(DateTime(2025, 6, 5, 5, 1).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
  ASSERT_EQ(Commit(20211), ErrorCode{});
  EXPECT_EQ(Diamonds(), 10);
  EXPECT_EQ(Commit(20501), ErrorCode::NotAllowed) << "day 5 has not begun";
}

/// A prize of points whose row also names a condition waits for both, as its cell does.
TEST(ActivityQuests, APrizeOfPointsWithAConditionWaitsForTheConditionToo) {
  // The table given here takes the place of the sample's. Its first quest awards all 20 points in
  // one claim, and its prize asks for both 20 points and level 30.
  server::ServerOptions options;
  options.tables.emplace("activity_quest_config", R"json([
      {"id": 20101, "activity_id": 2010, "quest_type": 105, "award": "(480,20)", "limit": 1},
      {"id": 20001, "activity_id": 2000, "quest_type": 105, "condition": "(113>=30)", "activity_progress": 20,
       "award": "(1,20000)", "limit": 1}])json");
  Time::StepDateFrom(DateTime(2025, 6, 4, 12, 0).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
  LiveServer server(options);
  server.EnterNewCharacter();
  ASSERT_EQ(Commit(20101), ErrorCode{});
  ASSERT_EQ(CarnivalPoints(), 20);
  const int gold = Mine().my_character_info->gold;
  EXPECT_EQ(Commit(20001), ErrorCode::NotAllowed) << "the points are there, level 30 isn't";
  EXPECT_EQ(Mine().my_character_info->gold, gold);
  server.Arrange([](Player me) { me.SetLevel(30); });
  // Read again after the level has changed, so that the difference below is the prize's 20000 and
  // nothing that came with the levels.
  const int levelled = Mine().my_character_info->gold;
  ASSERT_EQ(Commit(20001), ErrorCode{});
  EXPECT_EQ(Mine().my_character_info->gold, levelled + 20000);
}

/// A trade, of the sample's whetstones for a piece of equipment here, is refused for a full bag, as a purchase is,
/// rather than paid and its piece sold at once.
TEST(ActivityQuests, ATradeOfEquipmentIsRefusedForAFullBagWithNothingTaken) {
  constexpr int kTrade = 11041, kWhetstone = 310001, kSword = 111103;
  server::ServerOptions options;
  options.tables.emplace("activity_quest_config", R"json([{"id": 11041, "activity_id": 1104, "quest_type": 106,
                                                          "cost": "(310001,10)", "award": "(111103,1)", "limit": 5}])json");
  Time::StepDateFrom(DateTime(2025, 6, 4, 12, 0).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
  LiveServer server(options);
  server.EnterNewCharacter();
  // Adds up all rows of the item, since pieces may lie in several rows; 0 when there are none.
  const auto held = [](int id) {
    int amount = 0;
    for (const Ref<item_info>& item : Mine().my_item_info_arr) amount += item->item_id == id ? item->amount : 0;
    return amount;
  };
  int room = 0;
  server.Arrange([&room](Player me) {
    me.Give(kWhetstone, 10);
    // Sets the capacity to 0 and keeps the old one in the same step. With no slots at all the bag
    // is full whatever the new character happens to carry.
    room = std::exchange(me.One<character_statistic_info>().bagslot_num, 0);
  });
  const int gold = Mine().my_character_info->gold;
  // The ten whetstones are there, so the bag is the one reason left to refuse.
  EXPECT_EQ(Commit(kTrade), ErrorCode::NotAllowed);
  EXPECT_EQ(held(kWhetstone), 10);
  EXPECT_EQ(held(kSword), 0);
  // Unchanged gold shows that the sword was not granted and sold in passing.
  EXPECT_EQ(Mine().my_character_info->gold, gold);
  server.Arrange([room](Player me) { me.One<character_statistic_info>().bagslot_num = room; });
  ASSERT_EQ(Commit(kTrade), ErrorCode{});
  EXPECT_EQ(held(kWhetstone), 0);
  EXPECT_EQ(held(kSword), 1);
}

TEST(Activities, TheTableIsSentOnlyToAClientWhoseCopyDiffersAndTheEventsClaimsKeepTheirWindowsAndLimits) {
  Time::StepDateFrom(DateTime(2025, 6, 4, 12, 0).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
  LiveServer server;
  server.EnterNewCharacter();
  // Static, because the listener captures nothing and isn't removed by this test: the counter must
  // still exist if the event fires later.
  static int sent = 0;
  NotifyMgr::AddListener(Events::StorageDictActivityConfig, [] { ++sent; });
  // Drops what was counted before, so that the checks see just the answers to the requests that
  // follow.
  sent = 0;
  // A digest that matches no copy makes the server send the table; the digest of the copy held
  // makes it send none.
  Protocol_activity::GetActivity("stale");
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(sent, 1);
  Protocol_activity::GetActivity(DataManager::getConfigMD5("activity_config"));
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(sent, 1) << "the copy is current";

  constexpr int kDailyGift = 31011, kLevelFive = 11031, kTrade = 11041;
  ASSERT_EQ(Commit(kDailyGift), ErrorCode{});
  EXPECT_EQ(Commit(kDailyGift), ErrorCode::NotAllowed) << "once a day";
  // Past 05:00 on the next day, when the daily limit starts afresh.
  Time::StepDateFrom(DateTime(2025, 6, 5, 5, 1).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
  EXPECT_EQ(Commit(kDailyGift), ErrorCode{}) << "a new day";

  EXPECT_EQ(Commit(kTrade), ErrorCode::NotEnough);
  // Fifty whetstones pay for the five trades. The sixth is answered with NotAllowed rather than
  // NotEnough, so it is the limit that refuses it.
  server.Arrange([](Player me) { me.Give("(310001,50)"); });
  for (int trade = 0; trade < 5; ++trade) ASSERT_EQ(Commit(kTrade), ErrorCode{}) << trade;
  EXPECT_EQ(Commit(kTrade), ErrorCode::NotAllowed) << "five trades";

  // Raises the level past five, so that the refusal below comes from the date: the 12th is eight
  // days after the character was made.
  server.Arrange([](Player me) { me.SetLevel(6); });
  Time::StepDateFrom(DateTime(2025, 6, 12, 12, 0).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
  EXPECT_EQ(Commit(kLevelFive), ErrorCode::NotAllowed) << "a week from the character's creation has passed";
}

/// The power contest runs a week from Monday's game day, and once it is over the next one is posted: a client that
/// synchronises its tables at start has the round that is on, and the activities' own request finds that copy current.
TEST(Activities, ThePowerContestRunsAWeekAndTheNextOneOpensAsItEnds) {
  constexpr int kContest = 4101;
  // Gives the round as text. A missing row reads "none" and fails the comparison with a clear
  // message instead of being dereferenced.
  const auto contest = [] {
    const Ref<activity_config> row = PrototypeStorage::Instance().dict_activity_config.Get(kContest);
    return row ? row->starttime + " to " + row->expiretime : std::string("none");
  };
  static int sent = 0;
  Time::StepDateFrom(DateTime(2025, 6, 4, 12, 0).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
  LiveServer server;
  server.EnterNewCharacter();
  NotifyMgr::AddListener(Events::StorageDictActivityConfig, [] { ++sent; });
  // The hours on either side of the turn on Monday the 9th pin the boundary: at 04:00 the old
  // round is still on, at 05:00 the next one is. The 30th shows that rounds go on after several
  // weeks without a visit.
  for (const auto& [day, hour, round] : {std::tuple{4, 12, "2025-06-02 05:00:00 to 2025-06-09 05:00:00"},
                                         {9, 4, "2025-06-02 05:00:00 to 2025-06-09 05:00:00"},
                                         {9, 5, "2025-06-09 05:00:00 to 2025-06-16 05:00:00"},
                                         {30, 12, "2025-06-30 05:00:00 to 2025-07-07 05:00:00"}}) {
    Time::StepDateFrom(DateTime(2025, 6, day, hour, 0).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
    server.Synchronise();
    EXPECT_EQ(contest(), round) << day << " " << hour;
    // Synchronising may itself announce a new table, so the count starts again after it and covers
    // the request alone.
    sent = 0;
    Protocol_activity::GetActivity(DataManager::getConfigMD5("activity_config"));
    ASSERT_EQ(AwaitReplies(), 0);
    EXPECT_EQ(sent, 0) << "the catalogue names the text handed out, on day " << day;
  }
}

// The sample's lucky cat: draw 14001 costs 20 diamonds and pays 30, draw 14002 comes after it for 40 and pays 70. The
// lucky wheel's spin 11061 takes 50 of the diamonds spent and lands on one of its chest's prizes.
TEST(LuckyDraws, TheCatChargesItsPriceAndLogsTheDrawForTheServerAndTheDiamondsSpentBuyAWheelSpinEach) {
  Time::StepDateFrom(DateTime(2025, 6, 4, 12, 0).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
  LiveServer server;
  server.EnterNewCharacter("Mira");
  constexpr int kLuckyCat = 14, kFirst = 14001, kSecond = 14002, kSpin = 11061, kWheel = 1106;
  const auto draw = [](int task) {
    Protocol_activity::CompleteTask(task, kLuckyCat);
    return Outcome();
  };
  // The wheel's points, one for each diamond spent on the cat; 0 while there is no record.
  const auto points = [] {
    const Ref<activity_progress_info> record =
        Mine().my_activity_progress_info_arr.Find(&activity_progress_info::activity_id, kWheel);
    return record ? record->progress : 0;
  };
  // Pays away the whole balance, whatever a new character starts with, so the sums below begin at
  // 0.
  server.Arrange([](Player me) { me.Pay(ENUM_CONDITION_DIAMOND, me.Amount(ENUM_CONDITION_DIAMOND)); });
  EXPECT_EQ(draw(kFirst), ErrorCode::NotEnough);
  EXPECT_EQ(draw(kSecond), ErrorCode::NotAllowed) << "the first draw comes first";
  EXPECT_TRUE(Mine().my_luckcat_log_info_arr.empty());

  server.Arrange([](Player me) { me.Give(ENUM_CONDITION_DIAMOND, 100); });
  // 100 - 20 + 30 = 110 diamonds. The wheel counts the 20 spent, not the net gain of 10.
  ASSERT_EQ(draw(kFirst), ErrorCode{});
  EXPECT_EQ(Diamonds(), 110);
  EXPECT_EQ(draw(kFirst), ErrorCode::NotAllowed) << "once";
  ASSERT_EQ(Mine().my_luckcat_log_info_arr.Count(), 1);
  const luckcat_log_info& line = *Mine().my_luckcat_log_info_arr.First();
  EXPECT_EQ(line.character_name, "Mira");
  EXPECT_EQ(line.cost, 20);
  EXPECT_EQ(line.award, 30);
  EXPECT_EQ(points(), 20);
  EXPECT_EQ(Commit(kSpin), ErrorCode::NotAllowed) << "20 points of 50";

  ASSERT_EQ(draw(kSecond), ErrorCode{});
  // The second draw costs 40, so the points are 20 + 40 = 60, and a spin at 50 leaves 10.
  EXPECT_EQ(points(), 60);
  // Empties the list of income shown, so that the one entry expected after the spin can only be
  // its prize.
  Mine().my_temp_bag_info_arr.Clear();
  ASSERT_EQ(Commit(kSpin), ErrorCode{});
  EXPECT_EQ(points(), 10) << "a spin uses up its points";
  ASSERT_EQ(Mine().my_temp_bag_info_arr.Count(), 1);
  EXPECT_EQ(Mine().my_temp_bag_info_arr.First()->source, ENUM_INCOME_SOURCE_HAPPY_ROLL_INCOME);
  EXPECT_EQ(Commit(kSpin), ErrorCode::NotAllowed) << "10 points of 50";

  // Another player of the server reads the same log.
  server.Enter(server.CreateCharacter("Oren"));
  Protocol_activity::GetActivity(DataManager::getConfigMD5("activity_config"));
  ASSERT_EQ(AwaitReplies(), 0);
  // Both lines come from Mira's draws; Oren has made none.
  EXPECT_EQ(Mine().my_luckcat_log_info_arr.Count(), 2);
}

TEST(LuckyDraws, TheCatTakesNoDrawOnceItsEventIsOver) {
  Time::StepDateFrom(DateTime(2030, 1, 2, 12, 0).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
  LiveServer server;
  server.EnterNewCharacter("Mira");
  // Enough for the price of 20, so the refusal can only be for the event's end.
  server.Arrange([](Player me) { me.Give(ENUM_CONDITION_DIAMOND, 100); });
  const int held = Diamonds();
  Protocol_activity::CompleteTask(14001, 14);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  EXPECT_EQ(Diamonds(), held);
  EXPECT_TRUE(Mine().my_luckcat_log_info_arr.empty());
}

/// Each of the sample's daily missions that asks for a deed is done by that deed: a quick battle, a gift to a friend (a
/// new character has the game's own), three arena fights, lost ones too.
TEST(DailyMissions, EachIsDoneByTheDeedItAsksFor) {
  constexpr int kQuickBattleMission = 1004, kGiftMission = 1005, kArenaMission = 1006, kArena = 401001;
  // The start and the end carry the same text, which marks the fight as the arena's. Won or lost,
  // the end must be accepted.
  const auto arenaFight = [](bool won) {
    Protocol_character::StartBattle(kArena, 0, "ArenaStart,1");
    ASSERT_EQ(Outcome(), ErrorCode{});
    Protocol_character::EndBattle(kArena, won ? 1 : 0, 0, "", "ArenaStart,1");
    ASSERT_EQ(Outcome(), ErrorCode{});
  };
  // The deeds are only stored here. They run in the loop below, after the server has been started
  // and a character entered.
  const struct {
    int mission;
    std::function<void()> deed;
  } cases[] = {
      {kQuickBattleMission, [] { Protocol_character::QuickBattle(); }},
      {kGiftMission, [] { Protocol_utility::FriendSendGift(0, 1); }},
      {kArenaMission,
       [&] {
         // Asks for opponents before the first fight is started.
         Protocol_utility::ArenaGetMatch();
         ASSERT_EQ(Outcome(), ErrorCode{});
         arenaFight(true);
         arenaFight(false);
         arenaFight(true);
       }},
  };
  LiveServer server;
  server.EnterNewCharacter();
  server.Arrange([](Player me) { me.SetLevel(12); });
  for (const auto& [mission, deed] : cases) {
    // Claimed before the deed as well, so that a mission already complete for a new character
    // would be noticed.
    Protocol_activity::CompleteTask(mission, 1);
    EXPECT_EQ(Outcome(), ErrorCode::NotAllowed) << mission << " before its deed";
    deed();
    // Takes in the answers to the deed, so that the next Outcome speaks for the claim alone.
    AwaitReplies();
    Protocol_activity::CompleteTask(mission, 1);
    EXPECT_EQ(Outcome(), ErrorCode{}) << mission << " after its deed";
  }
}

/// The day's missions together bring the points that the dearest chest asks for, so that every chest can be opened.
TEST(DailyMissions, TheirPointsReachTheLastChest) {
  LiveServer server;
  server.EnterNewCharacter();
  int points = 0, dearest = 0;
  for (const Ref<task_config>& task : PrototypeStorage::Instance().dict_task_config) {
    if (task->type != ENUM_TASK_TYPE_DAILY) continue;
    // The chests stand in the same table as the missions. A chest asks for a number of points and
    // is skipped in the sum; the other daily tasks bring theirs.
    if (task->condition_type == ENUM_CONDITION_TASK_POINT_COUNT) {
      dearest = std::max(dearest, task->condition_num);
    } else {
      points += task->point;
    }
  }
  // Without a single chest the comparison after this would hold for nothing.
  EXPECT_GT(dearest, 0);
  EXPECT_GE(points, dearest);
}

/// A task of limited time is paid until its time is up, as the shortcuts list it, and one whose time can't be read
/// not at all.
TEST(TimedTasks, ATaskOfLimitedTimeIsPaidOnlyBeforeItsTimeIsUp) {
  // The three tasks differ in limit_time alone, and a new character meets their other terms. On 12
  // June the limit of the 10th has passed, the 20th is still to come, and "soon" is no date.
  server::ServerOptions options;
  options.tables.emplace("task_config", R"json([
      {"id": 9501, "type": 9, "level": 1, "condition_type": 113, "condition_num": 1, "item_id": 0, "item_num": 0,
       "pre_condition_task_id": 0, "award": "(1,500)", "has_time_limit": 1, "limit_time": "2025-06-10 00:00:00"},
      {"id": 9502, "type": 9, "level": 1, "condition_type": 113, "condition_num": 1, "item_id": 0, "item_num": 0,
       "pre_condition_task_id": 0, "award": "(1,500)", "has_time_limit": 1, "limit_time": "2025-06-20 00:00:00"},
      {"id": 9503, "type": 9, "level": 1, "condition_type": 113, "condition_num": 1, "item_id": 0, "item_num": 0,
       "pre_condition_task_id": 0, "award": "(1,500)", "has_time_limit": 1, "limit_time": "soon"}])json");
  Time::StepDateFrom(DateTime(2025, 6, 12, 12, 0).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
  LiveServer server(options);
  server.EnterNewCharacter();
  const int gold = Mine().my_character_info->gold;
  for (const int over : {9501, 9503}) {
    Protocol_activity::CompleteTask(over, 9);
    EXPECT_EQ(Outcome(), ErrorCode::NotAllowed) << over;
  }
  EXPECT_EQ(Mine().my_character_info->gold, gold);
  Protocol_activity::CompleteTask(9502, 9);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().my_character_info->gold, gold + 500);
}

/// The panels sign in monthly only: the weekly rows are offered by none, so a weekly sign-in pays nothing.
TEST(SignIns, TheMonthlyOneIsPaidOnceADayAndNoOtherKindIsServed) {
  At(2, 10);
  LiveServer server;
  server.EnterNewCharacter();
  const int gold = Mine().my_character_info->gold, diamonds = Diamonds();
  // Kind 1 is the monthly sign-in. The others are tried first, so the refusals can't be put down
  // to a sign-in already made today.
  for (const int kind : {2, 0}) {
    Protocol_activity::SignIn(kind);
    EXPECT_EQ(Outcome(), ErrorCode::NotAllowed) << kind;
  }
  EXPECT_EQ(Diamonds(), diamonds);
  Protocol_activity::SignIn(1);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().my_character_info->gold, gold + 2000) << "the first day's row";
  Protocol_activity::SignIn(1);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed) << "once a day";
  // 05:00 on the 3rd opens the next game day, 19 hours after the first sign-in.
  At(3, 5);
  Protocol_activity::SignIn(1);
  EXPECT_EQ(Outcome(), ErrorCode{}) << "the next game day";
}

/// The evening's reward is claimed on its activity's page, which the sample runs until 2030.
TEST(EveningReward, IsPaidInTheEveningOnlyWhileItsActivityRuns) {
  constexpr int kEveningReward = 16001, kEveningTask = 16;
  // 19:30 is an hour at which the reward is paid while the activity runs, so just the year stands
  // in the way.
  Time::StepDateFrom(DateTime(2030, 1, 2, 19, 30).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
  LiveServer server;
  server.EnterNewCharacter();
  const int gold = Mine().my_character_info->gold;
  Protocol_activity::CompleteTask(kEveningReward, kEveningTask);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed) << "the activity is over";
  EXPECT_EQ(Mine().my_character_info->gold, gold);

  // The clock goes back here, so a second server and character are made under the earlier date
  // instead of using ones from the future.
  Time::StepDateFrom(DateTime(2029, 12, 30, 18, 30).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
  LiveServer running;
  running.EnterNewCharacter("Mira");
  // From here on the storage holds Mira's data, so her gold is read anew.
  const int before = Mine().my_character_info->gold;
  Protocol_activity::CompleteTask(kEveningReward, kEveningTask);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed) << "not yet evening";
  Time::StepDateFrom(DateTime(2029, 12, 30, 19, 30).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
  Protocol_activity::CompleteTask(kEveningReward, kEveningTask);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().my_character_info->gold, before + 8000);
}

}  // namespace
}  // namespace tavu
