#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <limits>
#include <string>

#include "data/conditions/enum_condition_helper.h"
#include "data/data_manager.h"
#include "data/data_storage.h"
#include "data/wire/income_source.h"
#include "engine/core/date_time.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "protocol/requests.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::ErrorCode;
using server::Player;

constexpr int kGuildLevel = 15;
constexpr int kCandle = 350097;
constexpr int kFoxShard = 500301, kBearShard = 500302;
constexpr int kFirstChest = 5101, kLastChest = 5104;
constexpr int kChestTask = 5;
constexpr int kMoreDonationsTech = 5;

DataStorage& Mine() { return DataStorage::Instance(); }
ErrorCode Outcome() {
  const auto code = static_cast<ErrorCode>(AwaitReplies());
  if (code != ErrorCode{}) std::printf("refused: %s\n", DataManager::getLastError()->desc.c_str());
  return code;
}
int Progress() { return Mine().my_guild_daily_info ? Mine().my_guild_daily_info->pray_progress : -1; }

class GuildServices : public testing::Test {
 protected:
  void SetUp() override {
    server_.EnterNewCharacter();
    server_.Arrange([](Player me) {
      me.SetLevel(kGuildLevel);
      me.Give(ENUM_CONDITION_DIAMOND, 2000);
      me.Give(ENUM_CONDITION_GOLD, 100000);
    });
  }

  /// Founds a guild and takes in `members` computer characters.
  void FoundWith(int members) {
    Protocol_guild::GuildCreate("Lamplighters", "");
    ASSERT_EQ(Outcome(), ErrorCode{});
    if (members == 0) return;
    Protocol_gm::GMAskGuildApplication(members);
    ASSERT_EQ(Outcome(), ErrorCode{});
    std::string all;
    for (const Ref<guild_received_application_info>& row : Mine().my_guild_received_application_info_arr) {
      all += (all.empty() ? "" : ",") + ToText(row->id);
    }
    Protocol_guild::GuildApplicationAccept(all);
    ASSERT_EQ(Outcome(), ErrorCode{});
  }

  /// Fills the guild's bar of the day up to its first chest, with two candles given for it.
  void FillTheBar() {
    server_.Arrange([](Player me) { me.Give(kCandle, 2); });
    for (const int kind : {3, 1, 1, 1, 3}) {
      Protocol_guild::GuildPray(kind);
      ASSERT_EQ(Outcome(), ErrorCode{});
    }
  }

  /// A member whose clock is five hours on opens the first chest at 22:00 of the server's day; their day turns at
  /// midnight, and the server's at five, which the clock is left at.
  void OpenTheChestThroughTheMembersDay() {
    Time::StepDateFrom(DateTime(2025, 6, 4, 22, 0).UnixSeconds() * 1000);
    FoundWith(0);
    Protocol_gm::GMTimeForward(300, 0);
    ASSERT_EQ(Outcome(), ErrorCode{});
    FillTheBar();
    Protocol_activity::CompleteTask(kFirstChest, kChestTask);
    ASSERT_EQ(Outcome(), ErrorCode{});
    Time::StepDateFrom(DateTime(2025, 6, 5, 0, 0, 30).UnixSeconds() * 1000);  // The member's day turns.
    Protocol_guild::GuildPrayLog();
    ASSERT_EQ(Outcome(), ErrorCode{});
    EXPECT_TRUE(Mine().my_task_info_arr.Find(&task_info::task_id, kFirstChest));
    Time::StepDateFrom(DateTime(2025, 6, 5, 5, 0, 30).UnixSeconds() * 1000);  // And then the server's.
  }

  LiveServer server_;
};

TEST_F(GuildServices, PrayersAreFreeThenTakeACandleAndFillTheBarUpToItsTop) {
  Protocol_guild::GuildPray(1);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);  // No guild.
  FoundWith(0);
  Protocol_guild::GuildPray(9);
  EXPECT_EQ(Outcome(), ErrorCode::BadRequest);

  const int gold = Mine().my_character_info->gold;
  for (int i = 0; i < 3; ++i) {
    Protocol_guild::GuildPray(1);
    ASSERT_EQ(Outcome(), ErrorCode{});
  }
  EXPECT_EQ(Mine().my_character_info->gold, gold - 3 * 5000);
  EXPECT_EQ(Mine().my_character_daily_info->guild_pray_count, 3);
  EXPECT_EQ(Progress(), 15);
  EXPECT_EQ(Mine().my_guild_info->money, 60);
  Protocol_guild::GuildPray(1);
  EXPECT_EQ(Outcome(), ErrorCode::NotEnough);  // The free ones are spent and no candle is held.
  EXPECT_EQ(Mine().my_character_info->gold, gold - 3 * 5000);

  server_.Arrange([](Player me) { me.Give(kCandle, 5); });
  for (int i = 0; i < 2; ++i) {
    Protocol_guild::GuildPray(3);
    ASSERT_EQ(Outcome(), ErrorCode{});
  }
  EXPECT_EQ(Mine().my_character_daily_info->guild_pray_count, 203);
  EXPECT_EQ(Progress(), 65);
  Protocol_guild::GuildPray(3);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);  // Two candle prayers a day.

  Protocol_guild::GuildPrayLog();
  ASSERT_EQ(Outcome(), ErrorCode{});
  ASSERT_EQ(Mine().my_guild_pray_daily_log_info_arr.Count(), 5);
  EXPECT_EQ(Mine().my_guild_pray_daily_log_info_arr.Last()->pray_type, 3);
  EXPECT_EQ(Mine().my_guild_member_info_arr.First()->contribution_total, 3 * 10 + 2 * 100);
}

TEST_F(GuildServices, AChestOpensOnceTheBarReachesItAndOnlyOnce) {
  FoundWith(0);
  Protocol_activity::CompleteTask(kFirstChest, kChestTask);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);  // The bar is empty.
  server_.Arrange([](Player me) { me.Give(kCandle, 2); });
  for (const int kind : {3, 1, 1, 1, 3}) {
    Protocol_guild::GuildPray(kind);
    ASSERT_EQ(Outcome(), ErrorCode{});
  }
  EXPECT_EQ(Progress(), 65);
  const int gold = Mine().my_character_info->gold;
  Protocol_activity::CompleteTask(kFirstChest, kChestTask);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().my_character_info->gold, gold + 10000);
  Protocol_activity::CompleteTask(kFirstChest, kChestTask);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  Protocol_activity::CompleteTask(kLastChest, kChestTask);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
}

/// The bar is the guild's, whose days are the server's: a member whose own day a moved clock has turned opens no chest
/// of it again, and sees it opened, until the server's day has turned and the bar is filled anew.
TEST_F(GuildServices, AChestOpensOnceOnEachOfTheServersDaysWhateverTheMembersClockSays) {
  FoundWith(0);
  FillTheBar();
  Protocol_activity::CompleteTask(kFirstChest, kChestTask);
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_gm::GMTimeForward(24 * 60, 0);  // The member's own day turns.
  ASSERT_EQ(Outcome(), ErrorCode{});
  const int gold = Mine().my_character_info->gold;
  Protocol_activity::CompleteTask(kFirstChest, kChestTask);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed) << "the guild's bar of the day has paid its chest";
  EXPECT_EQ(Mine().my_character_info->gold, gold);
  EXPECT_TRUE(Mine().my_task_info_arr.Find(&task_info::task_id, kFirstChest)) << "and its panel shows it opened";

  Time::StepDateFrom(DateTime(2025, 6, 5, 5, 0, 1).UnixSeconds() * 1000);  // The server's day turns.
  FillTheBar();
  Protocol_activity::CompleteTask(kFirstChest, kChestTask);
  EXPECT_EQ(Outcome(), ErrorCode{});
}

/// A server's clock moved back a day opens no chest again, neither on the day it then reads, though the bar is filled
/// anew, nor as it comes round to the chest's day.
TEST_F(GuildServices, AServersClockMovedBackOpensAChestNoSecondTimeBeforeItsDayHasPassed) {
  const DateTime noon(2025, 6, 4, 12, 0);
  Time::StepDateFrom(noon.UnixSeconds() * 1000);
  FoundWith(0);
  FillTheBar();
  Protocol_activity::CompleteTask(kFirstChest, kChestTask);
  ASSERT_EQ(Outcome(), ErrorCode{});
  for (const DateTime at : {noon.AddDays(-1), noon.AddHours(1)}) {
    Time::StepDateFrom(at.UnixSeconds() * 1000);
    Protocol_guild::GuildPrayLog();
    ASSERT_EQ(Outcome(), ErrorCode{});
    if (Progress() < 20) FillTheBar();
    const int gold = Mine().my_character_info->gold;
    Protocol_activity::CompleteTask(kFirstChest, kChestTask);
    EXPECT_EQ(Outcome(), ErrorCode::NotAllowed) << at.ToString();
    EXPECT_EQ(Mine().my_character_info->gold, gold);
    EXPECT_TRUE(Mine().my_task_info_arr.Find(&task_info::task_id, kFirstChest)) << "its panel shows it opened";
  }

  Time::StepDateFrom(noon.AddDays(1).UnixSeconds() * 1000);
  FillTheBar();
  Protocol_activity::CompleteTask(kFirstChest, kChestTask);
  EXPECT_EQ(Outcome(), ErrorCode{}) << "the server's next day";
}

/// A clock moved on by hours turns the member's day before the server's: the chest it kept opened through that day is
/// offered again, and opens, once the server's day has turned and the bar is filled anew.
TEST_F(GuildServices, AChestKeptOpenedThroughTheMembersDayOpensOnTheServersNextDay) {
  OpenTheChestThroughTheMembersDay();
  Protocol_guild::GuildPrayLog();
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_FALSE(Mine().my_task_info_arr.Find(&task_info::task_id, kFirstChest)) << "its panel offers it again";
  FillTheBar();
  const int gold = Mine().my_character_info->gold;
  Protocol_activity::CompleteTask(kFirstChest, kChestTask);
  EXPECT_EQ(Outcome(), ErrorCode{});
  EXPECT_GT(Mine().my_character_info->gold, gold);
}

/// The same, with the chest's claim the member's first request of the server's day: another member fills the bar.
TEST_F(GuildServices, AChestKeptOpenedThroughTheMembersDayOpensAsTheServersNextDaysFirstRequest) {
  OpenTheChestThroughTheMembersDay();
  const int guild = Mine().my_guild_info->id;
  server_->Edit([&](server::Request& request) {
    guild_daily_info& today = *request.store.Shared<guild_daily_info>(guild).First();
    today.pray_progress = 20;
    today.last_refersh_time = request.ServerNow().ToString();
  });
  const int gold = Mine().my_character_info->gold;
  Protocol_activity::CompleteTask(kFirstChest, kChestTask);
  EXPECT_EQ(Outcome(), ErrorCode{});
  EXPECT_GT(Mine().my_character_info->gold, gold);
}

/// A chest opened today and saved before the server kept the days of such claims stays opened on the day it is read.
TEST_F(GuildServices, AChestSavedOpenedWithoutTheServersDayOpensNoSecondTimeThatDay) {
  FoundWith(0);
  FillTheBar();
  const int id = Mine().my_character_info->id;
  server_->Edit([&](server::Request& request) {
    request.Character(id).FindOrAdd(&task_info::task_id, kFirstChest).commit_time = request.ServerNow().ToString();
  });
  Protocol_activity::CompleteTask(kFirstChest, kChestTask);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  Protocol_guild::GuildPrayLog();
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_activity::CompleteTask(kFirstChest, kChestTask);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed) << "after any request";
}

/// A request's eight hours are the server's: an asker whose clock was moved on past them asks no second time while
/// the first is still open to the others, and may once the server's eight hours have passed.
TEST_F(GuildServices, ARequestRunsItsEightHoursOnTheServersCalendarWhateverTheAskersClockSays) {
  FoundWith(2);
  Protocol_guild::GuildDonateRequest(kFoxShard);
  ASSERT_EQ(Outcome(), ErrorCode{});
  const int first = Mine().my_guild_request_info_arr.First()->id;
  Protocol_gm::GMTimeForward(9 * 60, 0);
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_guild::GuildDonateRequest(kFoxShard);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed) << "still open on the server's calendar";
  Protocol_gm::GMAskGuildPetDonate(first, 3);
  ASSERT_EQ(Outcome(), ErrorCode{});

  Time::StepDateFrom(DateTime(2025, 6, 4, 20, 0, 1).UnixSeconds() * 1000);
  Protocol_guild::GuildDonateRequest(kFoxShard);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_FALSE(Mine().my_guild_request_info_arr.Find(&guild_request_info::id, first));
}

TEST_F(GuildServices, AMemberAsksOnceAtATimeForAPetOfTheirs) {
  FoundWith(2);
  Protocol_guild::GuildDonateRequest(kBearShard);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);  // Neither the pet nor a piece of it.
  Protocol_guild::GuildDonateRequest(12345);
  EXPECT_EQ(Outcome(), ErrorCode::BadRequest);
  Protocol_guild::GuildDonateRequest(kFoxShard);  // A new character's first pet.
  ASSERT_EQ(Outcome(), ErrorCode{});
  ASSERT_EQ(Mine().my_guild_request_info_arr.Count(), 1);
  const Ref<guild_request_info> mine = Mine().my_guild_request_info_arr.First();
  EXPECT_EQ(mine->character_id, Mine().my_character_info->id);
  EXPECT_EQ(mine->max, 8);
  Protocol_guild::GuildDonateRequest(kFoxShard);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);  // Still open.

  // The others give, each as much as they may, and the pieces reach the player's bag.
  Protocol_gm::GMAskGuildPetRequest(kBearShard);
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_gm::GMAskGuildPetDonate(0, 3);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().my_guild_request_info_arr.Find(&guild_request_info::id, mine->id)->current, 3);
  EXPECT_EQ(Mine().my_guild_donate_info_arr.Count(), 2);
  Protocol_guild::GuildDonateSend(mine->id, 1);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);  // Not to one's own.

  // A member who leaves takes their request out of the guild's reach.
  const Ref<guild_request_info> theirs =
      Mine().my_guild_request_info_arr.Find([&](const guild_request_info& row) { return row.id != mine->id; });
  ASSERT_TRUE(theirs);
  server_.Arrange([](Player me) { me.Give(kBearShard, 1); });
  Protocol_guild::GuildMemberKick(theirs->character_id);
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_guild::GuildDonateSend(theirs->id, 1);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  Protocol_guild::GuildDonateGetList();
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_FALSE(Mine().my_guild_request_info_arr.Find(&guild_request_info::id, theirs->id));
}

TEST_F(GuildServices, DonationsHoldTheirLimitsAndGiveTheDonorsReward) {
  FoundWith(3);
  Protocol_gm::GMAskGuildPetRequest(kBearShard);
  ASSERT_EQ(Outcome(), ErrorCode{});
  ASSERT_EQ(Mine().my_guild_request_info_arr.Count(), 1);
  const int asked = Mine().my_guild_request_info_arr.First()->id;
  Protocol_guild::GuildDonateSend(asked, 1);
  EXPECT_EQ(Outcome(), ErrorCode::NotEnough);  // No bear shard held.

  server_.Arrange([](Player me) { me.Give(kBearShard, 20); });
  const int gold = Mine().my_character_info->gold;
  for (const int num : {0, 3}) {
    Protocol_guild::GuildDonateSend(asked, num);
    EXPECT_NE(Outcome(), ErrorCode{}) << num;  // Nothing, and past the two that one member may give.
  }
  for (int i = 0; i < 2; ++i) {
    Protocol_guild::GuildDonateSend(asked, 1);
    ASSERT_EQ(Outcome(), ErrorCode{});
  }
  EXPECT_EQ(Mine().my_character_info->gold, gold + 2 * 3000);
  EXPECT_EQ(Mine().my_temp_bag_info_arr.Last()->source, ENUM_INCOME_SOURCE_GUILD_DONATE_INCOME);
  EXPECT_EQ(Mine().my_character_daily_info->guild_donate_count, 2);
  EXPECT_EQ(Mine().my_guild_request_info_arr.First()->current, 2);
  Protocol_guild::GuildDonateSend(asked, 1);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);  // Two to one request.
  // A count past what the request still wants is refused as that, not let through by an overflowing sum.
  Protocol_guild::GuildDonateSend(asked, std::numeric_limits<int>::max());
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  EXPECT_EQ(DataManager::getLastError()->desc, "That request needs no more.");
  EXPECT_EQ(Mine().my_guild_request_info_arr.First()->current, 2);

  // The day's five: two more requests take three more, and a fourth is refused.
  Protocol_gm::GMAskGuildPetRequest(kBearShard);
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_gm::GMAskGuildPetRequest(kBearShard);
  ASSERT_EQ(Outcome(), ErrorCode{});
  ASSERT_EQ(Mine().my_guild_request_info_arr.Count(), 3);
  const int second = Mine().my_guild_request_info_arr[1]->id, third = Mine().my_guild_request_info_arr[2]->id;
  for (const int id : {second, second, third}) {
    Protocol_guild::GuildDonateSend(id, 1);
    ASSERT_EQ(Outcome(), ErrorCode{});
  }
  Protocol_guild::GuildDonateSend(third, 1);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  EXPECT_EQ(Mine().my_character_daily_info->guild_donate_count, 5);

  // Research raises the day's allowance by one: one more, and no more once that is spent too.
  Protocol_guild::GuildPray(3);  // For the research's funds.
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_guild::GuildTechUnlock(kMoreDonationsTech);
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_guild::GuildDonateSend(third, 1);
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_guild::GuildDonateSend(third, 1);  // Within what one may give to it, but not the day's.
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  EXPECT_EQ(Mine().my_character_daily_info->guild_donate_count, 6);
  Protocol_gm::GMAskGuildPetRequest(kBearShard);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);  // Every other member is asking.

  // A request of another guild is out of reach.
  Protocol_guild::GuildDonateSend(999999, 1);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
}

/// The guild's bar and its log of prayers keep the server's day: a member whose clock was moved on a day prays into
/// the same bar as one whose clock wasn't, and neither turns it back for the other; the server's own turn at five
/// starts them afresh.
TEST_F(GuildServices, TheGuildsDayOfPrayersIsTheServersWhateverAMembersClockSays) {
  const int leader = Mine().my_character_info->id;
  FoundWith(0);
  const int guild = Mine().my_guild_info->id;
  const int deputy = server_.CreateCharacter("Deputy");
  server_.Enter(deputy);
  server_.Arrange([](Player me) {
    me.SetLevel(kGuildLevel);
    me.Give(ENUM_CONDITION_GOLD, 100000);
  });
  Protocol_guild::GuildJoin(guild);
  ASSERT_EQ(Outcome(), ErrorCode{});
  server_.Enter(leader);
  Protocol_guild::GuildApplicationGet(0, 20);
  ASSERT_EQ(Outcome(), ErrorCode{});
  const Ref<guild_received_application_info> asked =
      Mine().my_guild_received_application_info_arr.Find(&guild_received_application_info::character_id, deputy);
  ASSERT_TRUE(asked);
  Protocol_guild::GuildApplicationAccept(ToText(asked->id));
  ASSERT_EQ(Outcome(), ErrorCode{});

  const auto pray = [&](int who) {
    server_.Enter(who);
    Protocol_guild::GuildPray(1);
    EXPECT_EQ(Outcome(), ErrorCode{});
    return Progress();
  };
  EXPECT_EQ(pray(leader), 5);
  Protocol_gm::GMTimeForward(24 * 60, 0);  // The leader's own day turns.
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().my_character_daily_info->guild_pray_count, 1) << "its prayer of the guild's day still counts";
  EXPECT_EQ(pray(leader), 10) << "the moved clock turns no day of the guild's";
  EXPECT_EQ(pray(deputy), 15) << "nor does the clock that wasn't moved turn it back";
  EXPECT_EQ(pray(leader), 20);
  Protocol_guild::GuildPrayLog();
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().my_guild_pray_daily_log_info_arr.Count(), 4);

  Time::StepDateFrom(DateTime(2025, 6, 5, 5, 0, 1).UnixSeconds() * 1000);  // The server's day turns.
  EXPECT_EQ(pray(deputy), 5);
  EXPECT_EQ(pray(leader), 10);
  Protocol_guild::GuildPrayLog();
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().my_guild_pray_daily_log_info_arr.Count(), 2);
}

/// What a member does for the guild is counted by the guild's day, the server's: a day of the member's that a moved
/// clock began leaves the day's raid fights, battle challenges, prayers, donations and trainings as they stood, and
/// the server's next day starts them all afresh.
TEST_F(GuildServices, AMembersCountsOfTheGuildsDayLastThroughTheirMovedDayAndEndWithTheServers) {
  Time::StepDateFrom(DateTime(2025, 6, 4, 22, 0).UnixSeconds() * 1000);
  FoundWith(0);
  Protocol_gm::GMTimeForward(300, 0);  // Five hours on: the member's day turns at the server's midnight.
  ASSERT_EQ(Outcome(), ErrorCode{});
  using Counts = std::array<int, 5>;
  const auto counts = [] {
    const character_daily_info& day = *Mine().my_character_daily_info;
    return Counts{day.guild_stage_count, day.guild_battle_count, day.guild_pray_count, day.guild_donate_count,
                  day.guild_training_count};
  };
  server_.Arrange([](Player me) {
    character_daily_info& day = me.One<character_daily_info>();
    day.guild_stage_count = 1;
    day.guild_battle_count = 2;
    day.guild_pray_count = 103;
    day.guild_donate_count = 4;
    day.guild_training_count = 5;
  });
  const Counts done{1, 2, 103, 4, 5};
  EXPECT_EQ(counts(), done);
  Time::StepDateFrom(DateTime(2025, 6, 5, 0, 0, 30).UnixSeconds() * 1000);  // The member's day turns.
  // Its first request finds the day's free prayers spent: the next is bought, with a candle the member hasn't got.
  Protocol_guild::GuildPray(1);
  EXPECT_EQ(Outcome(), ErrorCode::NotEnough);
  Protocol_guild::GuildPrayLog();
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(counts(), done);

  Time::StepDateFrom(DateTime(2025, 6, 5, 5, 0, 30).UnixSeconds() * 1000);  // And then the server's.
  Protocol_guild::GuildPrayLog();
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(counts(), Counts{});
}

}  // namespace
}  // namespace tavu
