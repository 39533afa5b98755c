/*
 * Plays guild raids against a live server: fights, sweeps, stage and chapter clears, chapter
 * awards, the daily tier, wishes and the weekly restart. A test sends a request through a
 * Protocol_ call, waits for it with Outcome(), and then reads the client's copy of the state
 * through Mine(), so a row read before that wait may be stale. Both the storage and the clock are
 * shared: entering another character changes whose data Mine() shows, and Time::StepDateFrom moves
 * the time that later requests run at. GMTimeForward instead moves the entered character's own
 * clock, and many tests turn on the gap between that clock and the server's calendar. The GM
 * requests add progress in bulk where fights would be too slow or too few.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>

#include "data/conditions/enum_condition_helper.h"
#include "data/data_manager.h"
#include "data/data_storage.h"
#include "data/wire/item_ids.h"
#include "data/wire/task_type.h"
#include "engine/core/date_time.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "protocol/requests.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::ErrorCode;
using server::Player;

// Given to each character before it founds or joins a guild; the task table written out in
// GuildDayAwards asks for the same level.
constexpr int kGuildLevel = 15;
// The first three stages make up chapter 1 and the last three chapter 2. They open in this order,
// so progress must be added to them in this order too.
constexpr int kFirst = 601001, kSecond = 601002, kThird = 601003, kFourth = 601004, kFifth = 601005, kSixth = 601006;
// A stage is cleared at kTotal points. kTarget is both what a member must have scored on a stage
// before sweeping it and what a fight of progress "1" brings, so "0.4" brings 40.
constexpr int kTotal = 10000, kTarget = 100;
constexpr int kWishSlip = 350099;
// The task type is sent along with the award's id when a chapter's award is claimed.
constexpr int kChapterTask = 7, kFirstChapterAward = 7001, kSecondChapterAward = 7002;
// Sent as the type in a tier's claim, and also the status that a claimed tier's record holds.
constexpr int kTierTask = 18;

// The storage belongs to whichever character was entered last, so a test with several characters
// must enter the right one before reading it.
DataStorage& Mine() { return DataStorage::Instance(); }
// Waits for the replies to what was sent and turns the result into an ErrorCode, whose zero value
// means success. Call it once after each request, before reading Mine().
ErrorCode Outcome() {
  const auto code = static_cast<ErrorCode>(AwaitReplies());
  // Refusals that a test expects are printed as well, so these lines in the output don't by
  // themselves mean a failure.
  if (code != ErrorCode{}) std::printf("refused: %s\n", DataManager::getLastError()->desc.c_str());
  return code;
}
// Tells a shut stage from an untouched one: -1 when the guild has no row for the stage, 0 when it
// is open without progress.
int GuildPoints(int stage) {
  const auto row = Mine().my_guild_stage_info_arr.Find(&guild_stage_info::stage_id, stage);
  return row ? row->stage_prgress : -1;
}
// The entered member's own share of the points, with -1 when they have no row for the stage.
int MyPoints(int stage) {
  const auto row = Mine().my_guild_member_stage_info_arr.Find(&guild_member_stage_info::stage_id, stage);
  return row ? row->stage_point : -1;
}
int Tickets() { return Mine().my_character_statistic_info->guild_farm_ticket_count; }
// Plays a whole fight, start and end. The progress is a fraction written as text, where "1" is a
// full fight.
ErrorCode Fight(int stage, const char* progress, int damage = 500) {
  Protocol_character::StartBattle(stage, 0, "");
  // A refused start is returned as it is and no end is sent, so the caller sees why the fight
  // couldn't begin.
  if (const ErrorCode code = Outcome(); code != ErrorCode{}) return code;
  Protocol_character::EndBattle(stage, damage, 0, "", progress);
  return Outcome();
}

// Starts each test with a fresh server and one character who has the level and diamonds but no
// guild yet. Tests call Found() themselves, so some can first check what is refused outside a
// guild.
class GuildRaid : public testing::Test {
 protected:
  void SetUp() override {
    server_.EnterNewCharacter();
    server_.Arrange([](Player me) {
      me.SetLevel(kGuildLevel);
      me.Give(ENUM_CONDITION_DIAMOND, 2000);
    });
  }

  // Founds the guild and then asks for the raid's progress, so the chapter and stage rows can be
  // read straight after. A failed ASSERT here leaves only this function, and the test goes on.
  void Found() {
    Protocol_guild::GuildCreate("Raiders", "");
    ASSERT_EQ(Outcome(), ErrorCode{});
    Protocol_guild::GuildStageGetProgress();
    ASSERT_EQ(Outcome(), ErrorCode{});
  }

  /// A new character of the player's, who joins the guild and is accepted by its leader, who is entered again.
  int Join(const std::string& name, int guild, int leader) {
    const int joining = server_.CreateCharacter(name);
    server_.Enter(joining);
    server_.Arrange([](Player me) { me.SetLevel(kGuildLevel); });
    Protocol_guild::GuildJoin(guild);
    // EXPECT rather than ASSERT, since gtest's ASSERT macros can't be used in a function that
    // returns a value.
    EXPECT_EQ(Outcome(), ErrorCode{});
    server_.Enter(leader);
    Protocol_guild::GuildApplicationGet(0, 0);
    EXPECT_EQ(Outcome(), ErrorCode{});
    // The application is taken as the first in the list, so no other may be waiting when this is
    // called.
    EXPECT_EQ(Mine().my_guild_received_application_info_arr.Count(), 1);
    Protocol_guild::GuildApplicationAccept(ToText(Mine().my_guild_received_application_info_arr.First()->id));
    EXPECT_EQ(Outcome(), ErrorCode{});
    // The leader is the one entered now; a caller who wants to act as the new member must enter
    // this id.
    return joining;
  }

  /// A member whose clock is five hours on claims the tier at 22:00 of the server's day; their day turns at midnight,
  /// and the server's at five, which the clock is left at.
  void ClaimTheTierThroughTheMembersDay() {
    // 22:00 on 3 June by the server. StepDateFrom takes milliseconds, hence the factor of 1000.
    Time::StepDateFrom(DateTime(2025, 6, 3, 22, 0).UnixSeconds() * 1000);
    Found();
    // 300 minutes, so the member's clock reads 03:00 when the server's reads 22:00, and reaches
    // five, where a day turns, at the server's midnight.
    Protocol_gm::GMTimeForward(300, 0);
    ASSERT_EQ(Outcome(), ErrorCode{});
    // Progress of 3 June, which is what the claim on 4 June is paid for.
    Protocol_gm::GMGuildStageProgressAdd(kFirst, 1500);
    ASSERT_EQ(Outcome(), ErrorCode{});
    Time::StepDateFrom(DateTime(2025, 6, 4, 22, 0).UnixSeconds() * 1000);
    // Progress of 4 June. Without it there would be no tier to claim after the server's day turns
    // on 5 June, and the tests that use this helper couldn't expect to be paid.
    Protocol_gm::GMGuildStageProgressAdd(kFirst, 1500);
    ASSERT_EQ(Outcome(), ErrorCode{});
    Protocol_activity::CompleteTask(18002, kTierTask);
    ASSERT_EQ(Outcome(), ErrorCode{});

    // The member's clock now reads 05:00:30 on 5 June, while the server's day is still that of 4
    // June, so the claimed record must stay.
    Time::StepDateFrom(DateTime(2025, 6, 5, 0, 0, 30).UnixSeconds() * 1000);  // The member's day turns.
    Protocol_guild::GuildStageGetProgress();
    ASSERT_EQ(Outcome(), ErrorCode{});
    EXPECT_TRUE(Mine().my_task_info_arr.Find(&task_info::task_id, 18002));
    Time::StepDateFrom(DateTime(2025, 6, 5, 5, 0, 30).UnixSeconds() * 1000);  // And then the server's.
  }

  LiveServer server_;
};

// Follows the count of fights and points on one stage: 40 from a partial fight, 140 after the
// second free one and 240 after the one paid for with a ticket.
TEST_F(GuildRaid, AMemberFightsAnOpenStageForAFightOrATicketAndOnlyTheFightStartedCounts) {
  Protocol_guild::GuildStageGetProgress();
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);  // No guild.
  EXPECT_EQ(Fight(kFirst, "1"), ErrorCode::NotAllowed);
  Found();
  ASSERT_EQ(Mine().my_guild_chapter_info_arr.Count(), 1);
  EXPECT_EQ(Mine().my_guild_chapter_info_arr.First()->current_stage, kFirst);
  EXPECT_EQ(GuildPoints(kSecond), -1);
  EXPECT_EQ(Fight(kSecond, "1"), ErrorCode::NotAllowed);  // Not open yet.

  Protocol_character::EndBattle(kFirst, 900, 0, "", "1");
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);  // Never started.
  Protocol_character::StartBattle(kFirst, 0, "");
  ASSERT_EQ(Outcome(), ErrorCode{});
  // The fight is taken from the day's count at its start, not when its result is reported.
  EXPECT_EQ(Mine().my_character_daily_info->guild_stage_count, 1);
  // The refusal leaves the started fight standing: the next report is accepted without another
  // start.
  Protocol_character::EndBattle(kFirst, 900, 0, "", "1.5");
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);  // No progress beyond a whole.
  Protocol_character::EndBattle(kFirst, 900, 0, "", "0.4");
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(GuildPoints(kFirst), 40);
  EXPECT_EQ(MyPoints(kFirst), 40);
  Protocol_character::EndBattle(kFirst, 900, 0, "", "0.4");
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);  // Reported once.
  EXPECT_EQ(GuildPoints(kFirst), 40);
  const auto result = Mine().my_guild_member_stage_info_arr.Find(&guild_member_stage_info::stage_id, kFirst);
  ASSERT_TRUE(result);
  // The best damage of a single fight is kept, so the later fight of 300 leaves it at 900.
  EXPECT_EQ(result->max_damage, 900);
  EXPECT_GT(Mine().my_guild_member_info_arr.First()->contribution_money, 0);

  ASSERT_EQ(Fight(kFirst, "1", 300), ErrorCode{});  // The second of two free fights.
  EXPECT_EQ(MyPoints(kFirst), 140);
  EXPECT_EQ(Mine().my_guild_member_stage_info_arr.First()->max_damage, 900);
  EXPECT_EQ(Fight(kFirst, "1"), ErrorCode::NotEnough);
  // What is bought is held as a ticket, which the next fight uses up once the two free ones are
  // gone.
  Protocol_character::BuyDailyLimit(ENUM_CONDITION_DAILY_BUY_GUILD_STAGE, 1);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Tickets(), 1);
  ASSERT_EQ(Fight(kFirst, "1"), ErrorCode{});
  EXPECT_EQ(Tickets(), 0);
  EXPECT_EQ(GuildPoints(kFirst), 240);
}

// A started fight is bound to the guild it began in. The same stage is open in both guilds, so the
// stage's id alone can't tell them apart.
TEST_F(GuildRaid, AFightStartedInOneGuildBringsNothingToTheNextGuildItsFighterJoins) {
  Found();
  const int leader = Mine().my_character_info->id;
  const int hopper = Join("Hopper", Mine().my_character_info->guild_id, leader);
  server_.Enter(hopper);
  server_.Arrange([](Player me) { me.Give(ENUM_CONDITION_DIAMOND, 2000); });
  Protocol_character::StartBattle(kFirst, 0, "");
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_guild::GuildQuit();
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_guild::GuildCreate("Elsewhere", "");
  ASSERT_EQ(Outcome(), ErrorCode{});
  // Read after the new guild is founded, so the comparison below sees only what the refused report
  // might have paid.
  const int gold = Mine().my_character_info->gold;

  Protocol_character::EndBattle(kFirst, 900, 0, "", "1");
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  Protocol_guild::GuildStageGetProgress();
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(GuildPoints(kFirst), 0);
  EXPECT_EQ(Mine().my_guild_info->activity, 0);
  EXPECT_EQ(Mine().my_character_info->gold, gold);
  // The new guild's own fight counts.
  ASSERT_EQ(Fight(kFirst, "1"), ErrorCode{});
  EXPECT_EQ(GuildPoints(kFirst), kTarget);
  // The first guild's rows can be read only as one of its members, so its leader is entered again.
  server_.Enter(leader);
  Protocol_guild::GuildStageGetProgress();
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(GuildPoints(kFirst), 0) << "nor to the guild it began in, which its fighter has left";
}

// Sweeps draw on the same two free fights a day and the same tickets as fights do.
TEST_F(GuildRaid, ASweepNeedsTheMembersTargetAndAFightOrATicket) {
  Found();
  Protocol_character::FarmBoss(kFirst, 1);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);  // Below the target.
  // Progress added this way counts for the member as well as for the guild, which is what opens
  // the sweep.
  Protocol_gm::GMGuildStageProgressAdd(kFirst, kTarget);
  ASSERT_EQ(Outcome(), ErrorCode{});
  // A request may ask for one sweep only; two are refused as malformed, not as unaffordable.
  Protocol_character::FarmBoss(kFirst, 2);
  EXPECT_EQ(Outcome(), ErrorCode::BadRequest);
  const int gold = Mine().my_character_info->gold;
  for (int sweep = 0; sweep < 2; ++sweep) {
    Protocol_character::FarmBoss(kFirst, 1);
    ASSERT_EQ(Outcome(), ErrorCode{});
  }
  // 100 from the GM request and 100 from each of the two sweeps make 300.
  EXPECT_EQ(MyPoints(kFirst), 3 * kTarget);
  EXPECT_GT(Mine().my_character_info->gold, gold);
  Protocol_character::FarmBoss(kFirst, 1);
  EXPECT_EQ(Outcome(), ErrorCode::NotEnough);
  server_.Arrange([](Player me) { me.Give(ENUM_CONDITION_GUILD_FARM_TICKET_COUNT, 1); });
  Protocol_character::FarmBoss(kFirst, 1);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Tickets(), 0);
}

TEST_F(GuildRaid, ClearingEachStageOpensTheNextThenTheNextChapterWhoseAwardIsClaimedOnce) {
  Found();
  // The count before any clear, since the character may already have mail; the clear of the first
  // stage must add exactly one.
  const int mails = Mine().my_mail_info_arr.Count();
  // A chapter counts for those who were members before it was cleared.
  Time::StepDateFrom(Time::UnixMilliseconds() + 60 * 1000, Time::UtcOffsetSeconds());
  // Goes 5 past the total to show that points stop at 10000 and the surplus doesn't spill into the
  // second stage, which opens at 0.
  Protocol_gm::GMGuildStageProgressAdd(kFirst, kTotal + 5);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(GuildPoints(kFirst), kTotal);
  EXPECT_EQ(GuildPoints(kSecond), 0);
  EXPECT_EQ(Mine().my_mail_info_arr.Count(), mails + 1);
  EXPECT_EQ(Fight(kFirst, "1"), ErrorCode::NotAllowed);  // Cleared.
  Protocol_gm::GMGuildStageProgressAdd(kFirst, 1);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);

  // One of the chapter's three stages is cleared at this point, which isn't enough for its award.
  Protocol_activity::CompleteTask(kFirstChapterAward, kChapterTask);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);  // Not cleared yet.
  for (const int stage : {kSecond, kThird}) {
    Protocol_gm::GMGuildStageProgressAdd(stage, kTotal);
    ASSERT_EQ(Outcome(), ErrorCode{});
  }
  // Clearing the third stage adds the second chapter's row, with the fourth stage as its current
  // one, and dates the first chapter's clear.
  ASSERT_EQ(Mine().my_guild_chapter_info_arr.Count(), 2);
  EXPECT_FALSE(Mine().my_guild_chapter_info_arr.First()->clear_time.empty());
  EXPECT_EQ(Mine().my_guild_chapter_info_arr.Last()->current_stage, kFourth);
  EXPECT_EQ(GuildPoints(kFourth), 0);

  const int diamonds = Mine().my_character_info->diamond;
  Protocol_activity::CompleteTask(kFirstChapterAward, kChapterTask);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().my_character_info->diamond, diamonds + 100);
  Protocol_activity::CompleteTask(kFirstChapterAward, kChapterTask);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  Protocol_activity::CompleteTask(kSecondChapterAward, kChapterTask);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
}

// Steps of a minute keep the founding, the clear and the late joining at distinct times, as the
// award depends on which came first.
TEST_F(GuildRaid, AChapterClearedBeforeAMemberJoinedGivesThatMemberNoAward) {
  Found();
  const int leader = Mine().my_character_info->id;
  const int guild = Mine().my_character_info->guild_id;
  constexpr std::int64_t kMinute = 60 * 1000;
  Time::StepDateFrom(Time::UnixMilliseconds() + kMinute, Time::UtcOffsetSeconds());
  for (const int stage : {kFirst, kSecond, kThird}) {
    Protocol_gm::GMGuildStageProgressAdd(stage, kTotal);
    ASSERT_EQ(Outcome(), ErrorCode{});
  }
  Time::StepDateFrom(Time::UnixMilliseconds() + kMinute, Time::UtcOffsetSeconds());
  const int late = Join("Latecomer", guild, leader);

  server_.Enter(late);
  Protocol_activity::CompleteTask(kFirstChapterAward, kChapterTask);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  // A plain member fights the guild's stages all the same.
  EXPECT_EQ(Fight(kFourth, "0.5"), ErrorCode{});
  server_.Enter(leader);
  Protocol_activity::CompleteTask(kFirstChapterAward, kChapterTask);
  EXPECT_EQ(Outcome(), ErrorCode{});
}

// A day's tier is judged by the points of the day before. With 1500 points only 18002 can be
// claimed: the tier below it is refused as well as the one above.
TEST_F(GuildRaid, YesterdaysProgressGivesItsHighestTierOnceADay) {
  Found();
  Protocol_gm::GMGuildStageProgressAdd(kFirst, 1500);
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_activity::CompleteTask(18001, kTierTask);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);  // Today's progress counts tomorrow.

  // Stepping by exactly a day makes today's progress yesterday's, whatever the time at which the
  // test runs.
  constexpr std::int64_t kDay = 24 * 3600 * 1000;
  Time::StepDateFrom(Time::UnixMilliseconds() + kDay, Time::UtcOffsetSeconds());
  Protocol_guild::GuildStageGetProgress();
  ASSERT_EQ(Outcome(), ErrorCode{});
  for (const int lower_or_higher : {18001, 18003}) {
    Protocol_activity::CompleteTask(lower_or_higher, kTierTask);
    EXPECT_EQ(Outcome(), ErrorCode::NotAllowed) << lower_or_higher;
  }
  Protocol_activity::CompleteTask(18002, kTierTask);
  ASSERT_EQ(Outcome(), ErrorCode{});
  const auto claimed = Mine().my_task_info_arr.Find(&task_info::task_id, 18002);
  ASSERT_TRUE(claimed);
  // A claimed tier's record holds the task type as its status, not a plain flag.
  EXPECT_EQ(claimed->status, kTierTask);
  Protocol_activity::CompleteTask(18002, kTierTask);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
}

/// The tier is of the guild's yesterday, by the server's calendar: a member whose own day a moved clock has turned
/// claims it no second time on the server's day.
TEST_F(GuildRaid, AMovedClockClaimsTheDaysTierNoSecondTime) {
  Found();
  Protocol_gm::GMGuildStageProgressAdd(kFirst, 1500);
  ASSERT_EQ(Outcome(), ErrorCode{});
  constexpr std::int64_t kDay = 24 * 3600 * 1000;
  Time::StepDateFrom(Time::UnixMilliseconds() + kDay, Time::UtcOffsetSeconds());
  Protocol_activity::CompleteTask(18002, kTierTask);
  ASSERT_EQ(Outcome(), ErrorCode{});
  // 1440 minutes, a full day on the member's clock alone; the server's day stays the one the tier
  // was claimed on.
  Protocol_gm::GMTimeForward(24 * 60, 0);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_TRUE(Mine().my_task_info_arr.Find(&task_info::task_id, 18002)) << "its panel shows it claimed";
  Protocol_activity::CompleteTask(18002, kTierTask);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
}

/// A clock moved on by hours turns the member's day before the server's: the tier it kept claimed through that day is
/// offered again, and paid, once the server's day has turned.
TEST_F(GuildRaid, ATierKeptClaimedThroughTheMembersDayIsPaidOnTheServersNextDay) {
  ClaimTheTierThroughTheMembersDay();
  // Asking for the progress first drops the record of the old claim. The next test leaves this
  // request out, so the claim has to cope with the old record itself.
  Protocol_guild::GuildStageGetProgress();
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_FALSE(Mine().my_task_info_arr.Find(&task_info::task_id, 18002)) << "its panel offers it again";
  const int gold = Mine().my_character_info->gold;
  Protocol_activity::CompleteTask(18002, kTierTask);
  EXPECT_EQ(Outcome(), ErrorCode{});
  EXPECT_GT(Mine().my_character_info->gold, gold);
}

// Here the claim is the first request after the server's day turns, so being paid can't depend on
// the panel having been opened.
TEST_F(GuildRaid, ATierKeptClaimedThroughTheMembersDayIsPaidAsTheServersNextDaysFirstRequest) {
  ClaimTheTierThroughTheMembersDay();
  const int gold = Mine().my_character_info->gold;
  Protocol_activity::CompleteTask(18002, kTierTask);
  EXPECT_EQ(Outcome(), ErrorCode{});
  EXPECT_GT(Mine().my_character_info->gold, gold);
}

/// A tier claimed today and saved before the server kept the days of such claims stays claimed on the day it is read,
/// and is offered again once the server's day has turned.
TEST_F(GuildRaid, ATierSavedClaimedWithoutTheServersDayIsPaidNoSecondTimeThatDay) {
  Found();
  Protocol_gm::GMGuildStageProgressAdd(kFirst, 1500);
  ASSERT_EQ(Outcome(), ErrorCode{});
  constexpr std::int64_t kDay = 24 * 3600 * 1000;
  Time::StepDateFrom(Time::UnixMilliseconds() + kDay, Time::UtcOffsetSeconds());
  // Gives the day of the saved claim its own progress, so that a tier can be claimed on the day
  // after.
  Protocol_gm::GMGuildStageProgressAdd(kFirst, 1500);
  ASSERT_EQ(Outcome(), ErrorCode{});
  const int id = Mine().my_character_info->id;
  // Writes the record straight into the server's state with only a status and a commit time, as an
  // older save would hold it, because a claim made by request would keep more than that.
  server_->Edit([&](server::Request& request) {
    task_info& record = request.Character(id).FindOrAdd(&task_info::task_id, 18002);
    record.status = kTierTask;
    record.commit_time = request.ServerNow().ToString();
  });
  Protocol_guild::GuildStageGetProgress();
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_activity::CompleteTask(18002, kTierTask);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);

  // Once the server's day has turned, the same record no longer blocks the claim.
  Time::StepDateFrom(Time::UnixMilliseconds() + kDay, Time::UtcOffsetSeconds());
  Protocol_activity::CompleteTask(18002, kTierTask);
  EXPECT_EQ(Outcome(), ErrorCode{});
}

/// The day's tier and the prayer bar's chests are claimed apart, whatever their tasks' ids.
TEST(GuildDayAwards, AChestWhoseTaskIdIsTheTiersTypeAndTheTierArePaidEachOnceADay) {
  // The chest's task id and the tier's type are deliberately the same number, 18, so a mix-up of
  // the two would make one claim block the other.
  constexpr int kChest = kTierTask;
  server::ServerOptions options;
  // The delimiter "json" is needed because the award texts contain a bracket followed by a quote,
  // which would end a plain raw string early.
  options.tables.emplace("task_config", R"json([
    {"id": 18, "type": 5, "level": 15, "condition_type": 216, "condition_num": 5, "pre_condition_task_id": 0,
     "item_id": 0, "item_num": 0, "award": "(1,100)"},
    {"id": 18002, "type": 18, "level": 15, "condition_type": 2210, "condition_num": 1000, "pre_condition_task_id": 0,
     "item_id": 0, "item_num": 0, "award": "(1,40000)"}])json");
  LiveServer server(options);
  server.EnterNewCharacter();
  server.Arrange([](Player me) {
    me.SetLevel(kGuildLevel);
    me.Give(ENUM_CONDITION_DIAMOND, 2000);
    me.Give(ENUM_CONDITION_GOLD, 100000);
  });
  Protocol_guild::GuildCreate("Raiders", "");
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_gm::GMGuildStageProgressAdd(kFirst, 1500);
  ASSERT_EQ(Outcome(), ErrorCode{});
  constexpr std::int64_t kDay = 24 * 3600 * 1000;
  Time::StepDateFrom(Time::UnixMilliseconds() + kDay, Time::UtcOffsetSeconds());
  // Prayed after the day has turned, and again after the turn at the end of a round, so that the
  // chest is claimed on the day of a prayer.
  Protocol_guild::GuildPray(1);
  ASSERT_EQ(Outcome(), ErrorCode{});

  // Two rounds on successive days, one in each order, since a clash might show only when a certain
  // one of the two is claimed first.
  for (const bool chest_first : {true, false}) {
    SCOPED_TRACE(chest_first ? "the chest first" : "the tier first");
    for (const int task : chest_first ? std::initializer_list{kChest, 18002} : std::initializer_list{18002, kChest}) {
      const int gold = Mine().my_character_info->gold;
      // The task id chooses the type sent with it: the chest goes with the prayer type and 18002
      // with the tier type.
      Protocol_activity::CompleteTask(task, task == kChest ? ENUM_TASK_TYPE_GUILD_PRAY_PROGRESS : kTierTask);
      EXPECT_EQ(Outcome(), ErrorCode{}) << task;
      EXPECT_GT(Mine().my_character_info->gold, gold) << task;
      Protocol_activity::CompleteTask(task, task == kChest ? ENUM_TASK_TYPE_GUILD_PRAY_PROGRESS : kTierTask);
      EXPECT_EQ(Outcome(), ErrorCode::NotAllowed) << task;
    }
    // Adds to the day that is ending, so the next round again finds 1500 points for its yesterday.
    Protocol_gm::GMGuildStageProgressAdd(kFirst, 1500);
    ASSERT_EQ(Outcome(), ErrorCode{});
    Time::StepDateFrom(Time::UnixMilliseconds() + kDay, Time::UtcOffsetSeconds());
    Protocol_guild::GuildPray(1);
    ASSERT_EQ(Outcome(), ErrorCode{});
  }
}

/// The guild's days of progress are the server's: a member whose clock was moved on two days adds to today's, and
/// drops none of the guild's, so yesterday's tier is there to claim when the server's day has turned.
TEST_F(GuildRaid, AMembersMovedClockKeepsTheGuildsDaysOfProgress) {
  const int leader = Mine().my_character_info->id;
  Found();
  Protocol_gm::GMGuildStageProgressAdd(kFirst, 1500);
  ASSERT_EQ(Outcome(), ErrorCode{});
  const int deputy = Join("Deputy", Mine().my_guild_info->id, leader);
  server_.Enter(deputy);
  // If the guild's days followed this clock, the point added next would be dated two days ahead
  // and the leader's 1500 would look too old to keep.
  Protocol_gm::GMTimeForward(2 * 24 * 60, 0);
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_gm::GMGuildStageProgressAdd(kFirst, 1);
  ASSERT_EQ(Outcome(), ErrorCode{});

  server_.Enter(leader);
  constexpr std::int64_t kDay = 24 * 3600 * 1000;
  Time::StepDateFrom(Time::UnixMilliseconds() + kDay, Time::UtcOffsetSeconds());
  Protocol_activity::CompleteTask(18002, kTierTask);
  EXPECT_EQ(Outcome(), ErrorCode{}) << "yesterday's 1501 reach the second tier";
}

/// A chapter's clear and a member's joining are dated by the server's calendar, whoever's clock was moved on: a chapter
/// cleared by a member a day ahead pays nothing to one who joined after it, and one accepted by a leader a day ahead is
/// paid for the chapter cleared after they joined.
TEST_F(GuildRaid, ClearsAndJoinsKeepTheServersCalendarSoAChapterPaysOnlyWhoWasThere) {
  Found();
  const int leader = Mine().my_character_info->id;
  const int guild = Mine().my_character_info->guild_id;
  constexpr std::int64_t kMinute = 60 * 1000;
  // Puts a minute between events, so a clear and a joining never share a time and their order is
  // plain.
  const auto later = [] { Time::StepDateFrom(Time::UnixMilliseconds() + kMinute, Time::UtcOffsetSeconds()); };
  // The lambda returns nothing, which lets it use ASSERT; a failure leaves the lambda, not the
  // test.
  const auto clear = [](std::initializer_list<int> stages) {
    for (const int stage : stages) {
      Protocol_gm::GMGuildStageProgressAdd(stage, kTotal);
      ASSERT_EQ(Outcome(), ErrorCode{});
    }
  };
  const auto claim = [](int award) {
    Protocol_activity::CompleteTask(award, kChapterTask);
    return Outcome();
  };
  const int ahead = Join("Ahead", guild, leader);
  server_.Enter(ahead);
  // Dated by this clock, the clear below would fall a day after the latecomer's joining and
  // wrongly earn them the award.
  Protocol_gm::GMTimeForward(24 * 60, 0);
  ASSERT_EQ(Outcome(), ErrorCode{});
  later();
  clear({kFirst, kSecond, kThird});
  later();
  const int late = Join("Latecomer", guild, leader);
  server_.Enter(late);
  EXPECT_EQ(claim(kFirstChapterAward), ErrorCode::NotAllowed) << "cleared before they joined";

  server_.Enter(leader);
  // The opposite case: a joining dated by the leader's clock would fall a day after the clear of
  // chapter 2, and the new member would be refused.
  Protocol_gm::GMTimeForward(24 * 60, 0);
  ASSERT_EQ(Outcome(), ErrorCode{});
  const int accepted = Join("Accepted", guild, leader);
  later();
  // The latecomer's own clock was never moved, so this clear is made at the server's plain time.
  server_.Enter(late);
  clear({kFourth, kFifth, kSixth});
  server_.Enter(accepted);
  EXPECT_EQ(claim(kSecondChapterAward), ErrorCode{}) << "cleared after they joined";
}

/// The raid's week is the server's: a member whose clock was moved on a week starts none of the guild's cleared
/// chapters again, for them or for the others; the server's own Monday at five does.
TEST_F(GuildRaid, AMembersClockMovedOnAWeekStartsNoClearedChapterAgain) {
  const auto setClock = [](int day, int hour) {
    Time::StepDateFrom(DateTime(2030, 1, day, hour, 0, 1).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
  };
  setClock(2, 12);  // A Wednesday.
  Found();
  const int leader = Mine().my_character_info->id;
  const int member = Join("Member", Mine().my_character_info->guild_id, leader);
  setClock(2, 13);
  for (const int stage : {kFirst, kSecond, kThird}) {
    Protocol_gm::GMGuildStageProgressAdd(stage, kTotal);
    ASSERT_EQ(Outcome(), ErrorCode{});
  }
  // Asks for fresh progress before it returns chapter 1's row, so each call counts as one look by
  // the entered member.
  const auto progress = [] {
    Protocol_guild::GuildStageGetProgress();
    EXPECT_EQ(Outcome(), ErrorCode{});
    return Mine().my_guild_chapter_info_arr.Find(&guild_chapter_info::chapter, 1);
  };
  server_.Enter(member);
  // The member's clock now reads Wednesday 9 January, past the Monday restart, while the server is
  // still at 2 January.
  Protocol_gm::GMTimeForward(7 * 24 * 60, 0);
  ASSERT_EQ(Outcome(), ErrorCode{});
  // Both are checked, since a restart set off by the member's look would also show to the leader.
  for (const int who : {member, leader}) {
    server_.Enter(who);
    EXPECT_EQ(progress()->reset, 0) << who;
    EXPECT_EQ(GuildPoints(kThird), kTotal) << who;
  }
  // Monday at five by the server. The leader was entered last, so the restart is read as them.
  setClock(7, 5);
  EXPECT_EQ(progress()->reset, 1);
  EXPECT_EQ(GuildPoints(kFirst), 0);
}

// Each refusal has its own code: NotAllowed outside a guild or while a wish runs, BadRequest for
// two slips at once, and NotEnough without a slip.
TEST_F(GuildRaid, AWishTakesASlipBlessesTheGuildsFightsAndIsOneAtATime) {
  server_.Arrange([](Player me) { me.Give(kWishSlip, 2); });
  Protocol_character::UseItem(kWishSlip, 1, "", 0);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);  // No guild.
  Found();
  Protocol_character::UseItem(kWishSlip, 2, "", 0);
  EXPECT_EQ(Outcome(), ErrorCode::BadRequest);
  Protocol_character::UseItem(kWishSlip, 1, "", 0);
  ASSERT_EQ(Outcome(), ErrorCode{});
  ASSERT_EQ(Mine().my_guild_stage_wish_info_arr.Count(), 1);
  EXPECT_EQ(Mine().my_guild_stage_wish_info_arr.First()->member_name, "Tester");
  // One slip is still held here, so the refusal comes from the running wish and not from a lack of
  // slips.
  Protocol_character::UseItem(kWishSlip, 1, "", 0);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);  // Still running.
  ASSERT_EQ(Fight(kFirst, "1"), ErrorCode{});
  // The wish adds a fifth to a fight's points: 100 * 120 / 100 = 120.
  EXPECT_EQ(GuildPoints(kFirst), kTarget * 120 / 100);

  // Takes the last slip, so after 25 hours the refusal is NotEnough: the old wish no longer stands
  // in the way, only the missing slip does.
  server_.Arrange([](Player me) { me.Pay(kWishSlip, 1); });
  Time::StepDateFrom(Time::UnixMilliseconds() + 25 * 3600 * 1000, Time::UtcOffsetSeconds());
  Protocol_character::UseItem(kWishSlip, 1, "", 0);
  EXPECT_EQ(Outcome(), ErrorCode::NotEnough);
}

/// A wish blesses the guild's raid for its time by the server's calendar: one made by a member whose clock was moved on
/// two days blesses the others' fights for that time, and no longer.
TEST_F(GuildRaid, AWishMadeFromAMovedClockBlessesTheGuildOnlyForItsTime) {
  const int leader = Mine().my_character_info->id;
  Found();
  const int wisher = Join("Wisher", Mine().my_guild_info->id, leader);
  server_.Enter(wisher);
  server_.Arrange([](Player me) { me.Give(kWishSlip, 1); });
  // Dated by this clock, the wish would still be running 25 hours later, when the leader fights
  // again.
  Protocol_gm::GMTimeForward(2 * 24 * 60, 0);
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_character::UseItem(kWishSlip, 1, "", 0);
  ASSERT_EQ(Outcome(), ErrorCode{});
  server_.Enter(leader);
  ASSERT_EQ(Fight(kFirst, "1"), ErrorCode{});
  EXPECT_EQ(GuildPoints(kFirst), kTarget * 120 / 100);
  Time::StepDateFrom(Time::UnixMilliseconds() + 25 * 3600 * 1000, Time::UtcOffsetSeconds());
  ASSERT_EQ(Fight(kFirst, "1"), ErrorCode{});
  // 120 points from the blessed fight and 100 from the plain one make 220.
  EXPECT_EQ(GuildPoints(kFirst), kTarget * 120 / 100 + kTarget) << "the wish has ended";
}

// The wish is made before the renaming, so the name shown must follow the member and not stay as
// it was when the wish was made.
TEST_F(GuildRaid, AWishNamesItsMemberAsTheyAreCalledNow) {
  Found();
  server_.Arrange([](Player me) {
    me.Give(kWishSlip, 1);
    me.Give(kRenameCard, 1);
  });
  Protocol_character::UseItem(kWishSlip, 1, "", 0);
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_login::EditCharacter("Renamed", "");
  ASSERT_EQ(Outcome(), ErrorCode{});
  // The rows already held may still carry the old name, so they are asked for again.
  Protocol_guild::GuildStageGetProgress();
  ASSERT_EQ(Outcome(), ErrorCode{});
  ASSERT_EQ(Mine().my_guild_stage_wish_info_arr.Count(), 1);
  EXPECT_EQ(Mine().my_guild_stage_wish_info_arr.First()->member_name, "Renamed");
}

// Runs over three Mondays: the first restarts a cleared chapter, the second finds it unfinished
// and leaves it alone, and the third restarts it after a new clear.
TEST_F(GuildRaid, EachMondayTheClearedChaptersStartAgainEachMemberIsToldOnceAndNoAwardIsLost) {
  // A Wednesday.
  const auto setClock = [](int day, int hour) {
    // One second past the hour, so that hour 5 is just after the game day begins. In January 2030
    // the 7th, 14th and 21st are Mondays.
    Time::StepDateFrom(DateTime(2030, 1, day, hour, 0, 1).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
  };
  setClock(2, 12);
  Found();
  const int leader = Mine().my_character_info->id;
  const int guild = Mine().my_character_info->guild_id;
  const int member = Join("Member", guild, leader);
  setClock(2, 13);
  for (const int stage : {kFirst, kSecond, kThird}) {
    Protocol_gm::GMGuildStageProgressAdd(stage, kTotal);
    ASSERT_EQ(Outcome(), ErrorCode{});
  }
  // Leaves the second chapter open with 500 points, to show that the restart touches only cleared
  // chapters.
  Protocol_gm::GMGuildStageProgressAdd(kFourth, 500);
  ASSERT_EQ(Outcome(), ErrorCode{});
  const auto chapter = [](int number) {
    return Mine().my_guild_chapter_info_arr.Find(&guild_chapter_info::chapter, number);
  };
  // Each call uses up the member's one notice of a restart, so the number of calls between the
  // checks matters.
  const auto progress = [&] {
    Protocol_guild::GuildStageGetProgress();
    EXPECT_EQ(Outcome(), ErrorCode{});
  };

  setClock(7, 4);  // Monday, before the game day begins.
  progress();
  EXPECT_EQ(chapter(1)->reset, 0);
  EXPECT_EQ(GuildPoints(kThird), kTotal);
  setClock(7, 5);
  progress();
  EXPECT_EQ(chapter(1)->reset, 1);
  EXPECT_EQ(chapter(1)->current_stage, kFirst);
  EXPECT_EQ(GuildPoints(kFirst), 0);
  EXPECT_EQ(GuildPoints(kSecond), -1) << "shut again until the first falls";
  EXPECT_EQ(chapter(2)->reset, 0) << "not cleared, so it goes on";
  EXPECT_EQ(GuildPoints(kFourth), 500);
  progress();
  EXPECT_EQ(chapter(1)->reset, 0) << "told once";
  // The award of the clear before the reset is still the leader's to claim, once.
  Protocol_activity::CompleteTask(kFirstChapterAward, kChapterTask);
  EXPECT_EQ(Outcome(), ErrorCode{});
  Protocol_activity::CompleteTask(kFirstChapterAward, kChapterTask);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);

  // The other member is told in turn, and only once.
  server_.Enter(member);
  progress();
  // The leader's two looks and claim took nothing from this member: the notice and the award are
  // kept for each member apart.
  EXPECT_EQ(chapter(1)->reset, 1);
  progress();
  EXPECT_EQ(chapter(1)->reset, 0);
  Protocol_activity::CompleteTask(kFirstChapterAward, kChapterTask);
  EXPECT_EQ(Outcome(), ErrorCode{});

  // Later in the week nothing starts again; the next Monday it does.
  setClock(9, 12);
  // Progress in the middle of the week, which has to outlast both Sunday the 13th and the restart
  // hour on Monday the 14th.
  Protocol_gm::GMGuildStageProgressAdd(kFirst, 2000);
  ASSERT_EQ(Outcome(), ErrorCode{});
  setClock(13, 12);
  progress();
  EXPECT_EQ(GuildPoints(kFirst), 2000);
  EXPECT_EQ(chapter(1)->reset, 0);
  setClock(14, 6);
  progress();
  EXPECT_EQ(GuildPoints(kFirst), 2000) << "a chapter that isn't cleared again goes on";
  EXPECT_EQ(chapter(1)->reset, 0);
  for (const int stage : {kFirst, kSecond, kThird}) {
    // The first stage already has 2000 points, so this takes it past its total and clears it along
    // with the other two.
    Protocol_gm::GMGuildStageProgressAdd(stage, kTotal);
    ASSERT_EQ(Outcome(), ErrorCode{});
  }
  setClock(21, 5);
  progress();
  EXPECT_EQ(chapter(1)->reset, 1) << "cleared again";
  EXPECT_EQ(GuildPoints(kFirst), 0);
}

}  // namespace
}  // namespace tavu
