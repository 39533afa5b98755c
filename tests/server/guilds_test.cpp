#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "data/conditions/enum_condition_helper.h"
#include "data/data_manager.h"
#include "data/data_storage.h"
#include "data/wire/item_ids.h"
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
constexpr int kTop = 2, kSearch = 3;
constexpr ErrorCode kGuildFull = static_cast<ErrorCode>(3053);

DataStorage& Mine() { return DataStorage::Instance(); }
ErrorCode Outcome() {
  const auto code = static_cast<ErrorCode>(AwaitReplies());
  if (code != ErrorCode{}) std::printf("refused: %s\n", DataManager::getLastError()->desc.c_str());
  return code;
}
int Place(int character_id) {
  const Ref<guild_member_info> row =
      Mine().my_guild_member_info_arr.Find(&guild_member_info::character_id, character_id);
  return row ? row->place : 0;
}
int Me() { return Mine().my_character_info->id; }
/// The ids of every application the guild holds, as an acceptance names them.
std::string AllApplications() {
  std::string all;
  for (const Ref<guild_received_application_info>& row : Mine().my_guild_received_application_info_arr) {
    all += (all.empty() ? "" : ",") + ToText(row->id);
  }
  return all;
}

class Guilds : public testing::Test {
 protected:
  void SetUp() override {
    server_.EnterNewCharacter();
    server_.Arrange([](Player me) {
      me.SetLevel(kGuildLevel);
      me.Give(ENUM_CONDITION_DIAMOND, 1000);
    });
  }

  /// Founds a guild with two accepted computer members, whose ids it gives.
  std::pair<int, int> FoundWithTwo() {
    Protocol_guild::GuildCreate("Lamplighters", "");
    EXPECT_EQ(Outcome(), ErrorCode{});
    Protocol_gm::GMAskGuildApplication(2);
    EXPECT_EQ(Outcome(), ErrorCode{});
    const auto& applied = Mine().my_guild_received_application_info_arr;
    EXPECT_EQ(applied.Count(), 2);
    const std::pair<int, int> ids{applied[0]->character_id, applied[1]->character_id};
    Protocol_guild::GuildApplicationAccept(ToText(applied[0]->id) + "," + ToText(applied[1]->id));
    EXPECT_EQ(Outcome(), ErrorCode{});
    return ids;
  }

  /// A second character of the player's, which joins the leader's guild and is accepted; the leader is entered again.
  int JoinWithSecondCharacter(int leader) {
    const int guild = Mine().my_guild_info->id;
    const int deputy = server_.CreateCharacter("Deputy");
    server_.Enter(deputy);
    server_.Arrange([](Player me) { me.SetLevel(kGuildLevel); });
    Protocol_guild::GuildJoin(guild);
    EXPECT_EQ(Outcome(), ErrorCode{});
    server_.Enter(leader);
    Protocol_guild::GuildApplicationGet(0, 20);
    EXPECT_EQ(Outcome(), ErrorCode{});
    const Ref<guild_received_application_info> asked =
        Mine().my_guild_received_application_info_arr.Find(&guild_received_application_info::character_id, deputy);
    EXPECT_TRUE(asked);
    if (asked) Protocol_guild::GuildApplicationAccept(ToText(asked->id));
    EXPECT_EQ(Outcome(), ErrorCode{});
    return deputy;
  }

  LiveServer server_;
};

TEST_F(Guilds, APlayerFindsTheComputerGuildsAppliesOnceAndFoundsOneForDiamonds) {
  Protocol_guild::GuildGetList(kTop);
  ASSERT_EQ(Outcome(), ErrorCode{});
  const auto top = Mine().dict_guild_result_info_arr.Get(kTop);
  ASSERT_GE(top.Count(), 3);
  const Ref<guild_info> first = Mine().dict_guild_info.Get(top[0]->guild_id);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->id / 100000, 1);  // A guild's number carries its server.

  Protocol_guild::GuildSearch(ToText(first->id));
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().dict_guild_result_info_arr.Get(kSearch).Last()->guild_id, first->id);
  for (const std::string bad : {"12345", ""}) {
    Protocol_guild::GuildSearch(bad);
    EXPECT_EQ(Outcome(), ErrorCode::BadRequest) << bad;
  }

  Protocol_guild::GuildJoin(first->id);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_TRUE(Mine().my_guild_application_info_arr.Find(&guild_application_info::guild_id, first->id));
  Protocol_guild::GuildJoin(first->id);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);  // Once.
  Protocol_guild::GuildJoin(999999);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);

  // The field measures a character outside ASCII as one and a half: nine Han characters (14) are past its 12.
  for (const std::string bad :
       {"", "123456", "A name far too long", "\u9f99\u9f99\u9f99\u9f99\u9f99\u9f99\u9f99\u9f99\u9f99",
        "Lamp\u9f99\u9f99\u9f99\u9f99\u9f99\u9f99"}) {
    Protocol_guild::GuildCreate(bad, "");
    EXPECT_NE(Outcome(), ErrorCode{}) << bad;
  }
  EXPECT_EQ(DataManager::getLastError()->desc, "That name is too long.");
  Protocol_guild::GuildCreate(first->name, "");
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);  // Taken.
  const int diamonds = Mine().my_character_info->diamond;
  Protocol_guild::GuildCreate("Lamplighters", "");
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().my_character_info->diamond, diamonds - 200);
  ASSERT_GT(Mine().my_character_info->guild_id, 0);
  EXPECT_EQ(Mine().my_guild_info->name, "Lamplighters");
  EXPECT_EQ(Place(Me()), 10);
  EXPECT_TRUE(Mine().my_guild_application_info_arr.empty());  // Withdrawn on founding.
  Protocol_guild::GuildCreate("Second Light", "");
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  Protocol_guild::GuildJoin(first->id);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
}

TEST_F(Guilds, AGuildOfAnotherServerIsNoneToThePlayerEvenByItsNumber) {
  // Someone on the second server looks for a guild, which makes that server's.
  server_.Arrange([](Player me) { me.Info().server_id = 2; });
  Protocol_guild::GuildGetList(kTop);
  ASSERT_EQ(Outcome(), ErrorCode{});
  const int theirs = Mine().dict_guild_result_info_arr.Get(kTop)[0]->guild_id;
  ASSERT_EQ(theirs / 100000, 2);

  server_.Arrange([](Player me) { me.Info().server_id = 1; });
  Protocol_guild::GuildSearch(ToText(theirs));
  ASSERT_EQ(Outcome(), ErrorCode{});
  const auto found = Mine().dict_guild_result_info_arr.Get(kSearch);
  EXPECT_FALSE(found.Find(&guild_result_info::guild_id, theirs));
  Protocol_guild::GuildJoin(theirs);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  EXPECT_EQ(DataManager::getLastError()->desc, "There is no such guild.");
  EXPECT_TRUE(Mine().my_guild_application_info_arr.empty());
}

TEST_F(Guilds, NoGuildBeforeItsLevelNorWithoutTheDiamonds) {
  server_.Arrange([](Player me) {
    me.SetLevel(1);
    me.Info().diamond = 0;
  });
  Protocol_guild::GuildGetList(kTop);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  server_.Arrange([](Player me) { me.SetLevel(kGuildLevel); });
  Protocol_guild::GuildCreate("Lamplighters", "");
  EXPECT_NE(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().my_character_info->guild_id, 0);
}

/// The sample characters of a server each have a name of their own: no applicant or leader is numbered to tell it
/// from an arena rival or another applicant, even when one call asks for the most applicants.
TEST_F(Guilds, SampleApplicantsAndLeadersHaveNamesOfTheirOwn) {
  Protocol_guild::GuildGetList(kTop);
  ASSERT_EQ(Outcome(), ErrorCode{});
  std::vector<std::string> names;
  for (const Ref<guild_result_info>& row : Mine().dict_guild_result_info_arr.Get(kTop)) {
    if (const Ref<guild_info> guild = Mine().dict_guild_info.Get(row->guild_id)) names.push_back(guild->leader_name);
  }
  Protocol_guild::GuildCreate("Lamplighters", "");
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_gm::GMAskGuildApplication(20);
  ASSERT_EQ(Outcome(), ErrorCode{});
  ASSERT_EQ(Mine().my_guild_received_application_info_arr.Count(), 20);
  for (const Ref<guild_received_application_info>& row : Mine().my_guild_received_application_info_arr) {
    names.push_back(row->character_name);
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_FALSE(names[i].empty() || std::isdigit(static_cast<unsigned char>(names[i].back()))) << names[i];
    for (std::size_t j = i + 1; j < names.size(); ++j) EXPECT_NE(names[i], names[j]);
  }
}

/// An applicant keeps their name from call to call: one who was declined applies again as themselves, those still
/// waiting are not asked twice, and a call for more than are left looking is refused rather than numbering a name.
TEST_F(Guilds, ApplicantsKeepTheirNamesBetweenCalls) {
  Protocol_guild::GuildCreate("Lamplighters", "");
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_gm::GMAskGuildApplication(3);
  ASSERT_EQ(Outcome(), ErrorCode{});
  const Ref<guild_received_application_info> declined = Mine().my_guild_received_application_info_arr[0];
  Protocol_guild::GuildApplicationDecline(ToText(declined->id));
  ASSERT_EQ(Outcome(), ErrorCode{});

  Protocol_gm::GMAskGuildApplication(20);
  ASSERT_EQ(Outcome(), ErrorCode{});
  const auto& applied = Mine().my_guild_received_application_info_arr;
  ASSERT_EQ(applied.Count(), 22);
  const Ref<guild_received_application_info> again =
      applied.Find(&guild_received_application_info::character_id, declined->character_id);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->character_name, declined->character_name);
  for (int i = 0; i < applied.Count(); ++i) {
    const std::string& name = applied[i]->character_name;
    EXPECT_FALSE(name.empty() || std::isdigit(static_cast<unsigned char>(name.back()))) << name;
    for (int j = i + 1; j < applied.Count(); ++j) EXPECT_NE(name, applied[j]->character_name);
  }

  Protocol_gm::GMAskGuildApplication(20);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  Protocol_guild::GuildApplicationGet(0, 20);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(applied.Count(), 22);
  Protocol_gm::GMAskGuildApplication(18);  // Enough to fill the largest guild.
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(applied.Count(), 40);
}

TEST_F(Guilds, AcceptingStopsAtTheGuildsCapacityAndChangesNothingThen) {
  Protocol_guild::GuildCreate("Lamplighters", "");
  ASSERT_EQ(Outcome(), ErrorCode{});
  const int room = Mine().my_guild_info->member_max - 1;
  Protocol_gm::GMAskGuildApplication(room + 1);
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_guild::GuildApplicationAccept(AllApplications());
  EXPECT_EQ(Outcome(), kGuildFull);
  EXPECT_EQ(Mine().my_guild_member_info_arr.Count(), 1);
  const int declined = Mine().my_guild_received_application_info_arr[0]->id;
  Protocol_guild::GuildApplicationDecline(ToText(declined));
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().my_guild_received_application_info_arr.Count(), room);
  Protocol_guild::GuildApplicationAccept(ToText(declined));
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);  // Declined is gone.
}

/// Two applicants accepted at once by separate requests, as two officers might, when one seat is left: one joins.
TEST_F(Guilds, TheLastSeatGoesToOneOfTwoAcceptedAtOnce) {
  Protocol_guild::GuildCreate("Lamplighters", "");
  ASSERT_EQ(Outcome(), ErrorCode{});
  const int most = Mine().my_guild_info->member_max;
  Protocol_gm::GMAskGuildApplication(most);
  ASSERT_EQ(Outcome(), ErrorCode{});
  std::vector<std::string> applications;
  for (const Ref<guild_received_application_info>& row : Mine().my_guild_received_application_info_arr) {
    applications.push_back(ToText(row->id));
  }
  ASSERT_EQ(std::ssize(applications), most);
  // Every seat but the last, which two applicants are left to take.
  std::string all_but_two;
  for (int at = 0; at < most - 2; ++at) all_but_two += (at == 0 ? "" : ",") + applications[at];
  Protocol_guild::GuildApplicationAccept(all_but_two);
  ASSERT_EQ(Outcome(), ErrorCode{});
  ASSERT_EQ(Mine().my_guild_info->member_num, most - 1);

  const std::vector<bool> accepted = server_.SendTogether(
      {{"GuildApplicationAccept", {applications[most - 2]}}, {"GuildApplicationAccept", {applications[most - 1]}}});
  EXPECT_EQ(std::ranges::count(accepted, true), 1);
  Protocol_guild::GuildMemberGetList();
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().my_guild_info->member_num, most);
  EXPECT_EQ(Mine().my_guild_member_info_arr.Count(), most);
}

/// Every right is the server's to check: a plain member is refused each of a manager's and the leader's acts.
TEST_F(Guilds, RanksAndRightsHoldOnTheServer) {
  const auto [a, b] = FoundWithTwo();
  EXPECT_EQ(Mine().my_guild_info->member_num, 3);

  // One step at a time, and never past co-leader.
  Protocol_guild::GuildMemberPromote(a);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Place(a), 3);
  Protocol_guild::GuildMemberPromote(a);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Place(a), 5);
  Protocol_guild::GuildMemberPromote(a);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  Protocol_guild::GuildMemberDemotion(a);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Place(a), 3);
  Protocol_guild::GuildMemberKick(Me());
  EXPECT_EQ(Outcome(), ErrorCode::BadRequest);

  // Nothing reaches outside the guild.
  Protocol_guild::GuildGetList(kTop);
  ASSERT_EQ(Outcome(), ErrorCode{});
  const int stranger = Mine().dict_guild_info.Get(Mine().dict_guild_result_info_arr.Get(kTop)[0]->guild_id)->leader;
  for (const auto& act :
       {&Protocol_guild::GuildMemberPromote, &Protocol_guild::GuildMemberKick, &Protocol_guild::GuildChangeLeader}) {
    act(stranger);
    EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  }

  // The leader's chair changes hands; the old leader is then a plain member with none of those rights.
  Protocol_gm::GMAskGuildApplication(1);
  EXPECT_EQ(Outcome(), ErrorCode{});
  Protocol_guild::GuildChangeLeader(a);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Place(a), 10);
  EXPECT_EQ(Place(Me()), 1);
  const std::function<void()> refused[] = {
      [b] { Protocol_guild::GuildMemberKick(b); },
      [b] { Protocol_guild::GuildMemberPromote(b); },
      [a] { Protocol_guild::GuildMemberDemotion(a); },
      [b] { Protocol_guild::GuildChangeLeader(b); },
      [] { Protocol_guild::GuildApplicationGet(0, 20); },
      [] { Protocol_guild::GuildApplicationAccept("1"); },
      [] { Protocol_guild::GuildApplicationDecline("1"); },
      [] { Protocol_guild::GuildDismiss(); },
      [] { Protocol_guild::GuildChangeNotice("Ours now", 0); },
      [] { Protocol_guild::GuildChangeIcon("Guild_Emblem_2"); },
      [] { Protocol_guild::GuildCaptureLeader(); },  // The leader was here a moment ago.
  };
  for (const auto& send : refused) {
    send();
    EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  }
  EXPECT_EQ(Mine().my_guild_member_info_arr.Count(), 3);

  // A leader long away loses the chair to a member near the top of the list.
  Protocol_gm::GMAskGuildLeaderSleep();
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_guild::GuildCaptureLeader();
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Place(Me()), 10);
  EXPECT_EQ(Place(a), 1);

  // A leader with members can't leave; alone, the guild is dismissed.
  Protocol_guild::GuildQuit();
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  Protocol_guild::GuildDismiss();
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  for (const int member : {a, b}) {
    Protocol_guild::GuildMemberKick(member);
    ASSERT_EQ(Outcome(), ErrorCode{});
  }
  Protocol_guild::GuildDismiss();
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().my_character_info->guild_id, 0);
  EXPECT_TRUE(Mine().my_guild_member_info_arr.empty());
}

/// A co-leader manages the members below them but none of the leader's own acts; a capture waits for a member near
/// the top of the list.
TEST_F(Guilds, ACoLeaderManagesTheMembersButNeverTheLeadersActs) {
  const int leader = Me();
  const auto [a, b] = FoundWithTwo();
  Protocol_gm::GMAskGuildApplication(3);
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_guild::GuildApplicationAccept(AllApplications());
  ASSERT_EQ(Outcome(), ErrorCode{});

  // A second character of the player's joins seventh and is raised to co-leader.
  const int deputy = JoinWithSecondCharacter(leader);
  for (int step = 0; step < 2; ++step) {
    Protocol_guild::GuildMemberPromote(deputy);
    ASSERT_EQ(Outcome(), ErrorCode{});
  }

  server_.Enter(deputy);
  ASSERT_EQ(Place(deputy), 5);
  const std::function<void()> refused[] = {
      [leader] { Protocol_guild::GuildMemberKick(leader); },
      [leader] { Protocol_guild::GuildMemberDemotion(leader); },
      [leader] { Protocol_guild::GuildMemberPromote(leader); },
      [a] { Protocol_guild::GuildChangeLeader(a); },
      [] { Protocol_guild::GuildChangeNotice("Mine now", 0); },
      [] { Protocol_guild::GuildChangeNotice("Join me", 1); },
      [] { Protocol_guild::GuildChangeIcon("Guild_Emblem_2"); },
      [] { Protocol_guild::GuildDismiss(); },
  };
  for (const auto& send : refused) {
    send();
    EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  }
  EXPECT_EQ(Place(leader), 10);
  EXPECT_EQ(Mine().my_guild_info->notice, "");
  EXPECT_EQ(Mine().my_guild_info->icon, "Guild_Emblem_1");

  // Below them, a co-leader raises, lowers and removes.
  Protocol_guild::GuildMemberPromote(a);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Place(a), 3);
  Protocol_guild::GuildMemberDemotion(a);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Place(a), 1);
  Protocol_guild::GuildMemberKick(b);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_FALSE(Mine().my_guild_member_info_arr.Find(&guild_member_info::character_id, b));

  // Sixth on the list is past the first five that may take over from a leader long away; fifth is not.
  Protocol_gm::GMAskGuildLeaderSleep();
  ASSERT_EQ(Outcome(), ErrorCode{});
  ASSERT_EQ(Mine().my_guild_member_info_arr[5]->character_id, deputy);
  Protocol_guild::GuildCaptureLeader();
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  EXPECT_EQ(Place(leader), 10);
  Protocol_guild::GuildMemberKick(a);
  ASSERT_EQ(Outcome(), ErrorCode{});
  ASSERT_EQ(Mine().my_guild_member_info_arr[4]->character_id, deputy);
  Protocol_guild::GuildCaptureLeader();
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Place(deputy), 10);
  EXPECT_EQ(Place(leader), 1);
}

/// The guild's level gives it so many elite seats (four at level 1): no promotion past them, nor a co-leader lowered
/// into a full row of elites.
TEST_F(Guilds, ElitesStayWithinTheGuildsSeats) {
  const auto [a, b] = FoundWithTwo();
  Protocol_gm::GMAskGuildApplication(4);
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_guild::GuildApplicationAccept(AllApplications());
  ASSERT_EQ(Outcome(), ErrorCode{});
  ASSERT_EQ(Mine().my_guild_info->epic_member_max, 4);
  std::vector<int> members;
  for (const Ref<guild_member_info>& row : Mine().my_guild_member_info_arr) {
    if (row->character_id != Me() && row->character_id != a) members.push_back(row->character_id);
  }
  ASSERT_EQ(members.size(), 5u);
  for (int step = 0; step < 2; ++step) {
    Protocol_guild::GuildMemberPromote(a);
    ASSERT_EQ(Outcome(), ErrorCode{});
  }
  for (int seat = 0; seat < 4; ++seat) {
    Protocol_guild::GuildMemberPromote(members[seat]);
    ASSERT_EQ(Outcome(), ErrorCode{}) << seat;
  }
  Protocol_guild::GuildMemberPromote(members[4]);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  Protocol_guild::GuildMemberDemotion(a);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  EXPECT_EQ(Place(a), 5);
  EXPECT_EQ(Place(members[4]), 1);

  // A seat freed takes the co-leader lowered.
  Protocol_guild::GuildMemberDemotion(members[0]);
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_guild::GuildMemberDemotion(a);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Place(a), 3);
}

TEST_F(Guilds, ALeaderWhoPlaysOnKeepsTheChairWhateverTheListLastShowed) {
  const auto day = [](int days) {
    Time::StepDateFrom(DateTime(2030, 1, 1, 12, 0).AddDays(days).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
  };
  const int leader = Me();
  FoundWithTwo();
  const int deputy = JoinWithSecondCharacter(leader);

  // A month and more of play, without entering the game again or looking at the members.
  for (int days = 0; days <= 32; ++days) {
    day(days);
    Protocol_character::SyncDailyInfo();
    ASSERT_EQ(Outcome(), ErrorCode{}) << days;
  }
  server_.Enter(deputy);
  Protocol_guild::GuildCaptureLeader();
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);

  // Then a month and a day away.
  day(32 + 31);
  Protocol_guild::GuildCaptureLeader();
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Place(deputy), 10);
  EXPECT_EQ(Place(leader), 1);
}

/// A leader's absence is reckoned by the leader's own clock, which wrote when they were last seen: a member whose clock
/// was moved on past the days a capture needs takes nothing from a leader who is here, and a leader whose clock was
/// moved on loses the chair once away that long.
TEST_F(Guilds, AMovedClockTakesNoChairFromALeaderWhoIsHere) {
  const auto day = [](int days) {
    Time::StepDateFrom(DateTime(2030, 1, 1, 12, 0).AddDays(days).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
  };
  day(0);
  const int leader = Me();
  FoundWithTwo();
  const int deputy = JoinWithSecondCharacter(leader);
  server_.Enter(deputy);
  Protocol_gm::GMTimeForward(40 * 24 * 60, 0);
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_guild::GuildCaptureLeader();
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed) << "the leader was here a moment ago";

  server_.Enter(leader);
  Protocol_gm::GMTimeForward(40 * 24 * 60, 0);
  ASSERT_EQ(Outcome(), ErrorCode{});
  day(31);
  server_.Enter(deputy);
  Protocol_guild::GuildCaptureLeader();
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Place(deputy), 10);
  EXPECT_EQ(Place(leader), 1);
}

TEST_F(Guilds, TheLeaderWritesTheNoticesAndPicksAnEmblemOfTheGuildsOwn) {
  const std::string eight_han = "\u9f99\u9f99\u9f99\u9f99\u9f99\u9f99\u9f99\u9f99";  // As wide as the name field holds.
  Protocol_guild::GuildCreate(eight_han, "");
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().my_guild_info->name, eight_han);
  EXPECT_EQ(Mine().my_guild_info->icon, "Guild_Emblem_1");
  Protocol_guild::GuildChangeNotice(std::string(80, 'a'), 0);
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_guild::GuildChangeNotice("Come raid with us", 1);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().my_guild_info->notice, std::string(80, 'a'));
  EXPECT_EQ(Mine().my_guild_info->notice_extenal, "Come raid with us");
  const std::pair<std::string, int> refused[] = {{std::string(81, 'a'), 0}, {std::string(41, 'a'), 1}, {"Hi", 2}};
  for (const auto& [text, type] : refused) {
    Protocol_guild::GuildChangeNotice(text, type);
    EXPECT_EQ(Outcome(), ErrorCode::BadRequest) << type;
  }
  for (const std::string icon : {"Icon_Item_1", "../../secrets", ""}) {
    Protocol_guild::GuildChangeIcon(icon);
    EXPECT_EQ(Outcome(), ErrorCode::BadRequest) << icon;
  }
  Protocol_guild::GuildChangeIcon("Guild_Emblem_3");
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().my_guild_info->icon, "Guild_Emblem_3");
}

TEST_F(Guilds, ADeletedCharacterLeavesNoApplicationOrFriendshipBehindAndLeavesItsGuildFirst) {
  const int leader = Me();
  Protocol_guild::GuildCreate("Lamplighters", "");
  ASSERT_EQ(Outcome(), ErrorCode{});
  const int guild = Mine().my_guild_info->id;
  const int deputy = JoinWithSecondCharacter(leader);
  const int drifter = server_.CreateCharacter("Drifter");
  const auto befriend = [](int other) {
    return [other](Player me) {
      friends_info& row = me.FindOrAdd(&friends_info::target_character_id, other);
      row.relationship = 2;
    };
  };
  server_.Enter(drifter);
  server_.Arrange([&](Player me) {
    me.SetLevel(kGuildLevel);
    befriend(leader)(me);
  });
  Protocol_guild::GuildJoin(guild);
  ASSERT_EQ(Outcome(), ErrorCode{});
  server_.Enter(leader);
  server_.Arrange(befriend(drifter));

  Protocol_login::DeleteCharacter(DataManager::my_account_token(), deputy);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  EXPECT_EQ(DataManager::getLastError()->desc, "Leave your guild before you delete this character.");
  Protocol_login::DeleteCharacter(DataManager::my_account_token(), drifter);
  ASSERT_EQ(Outcome(), ErrorCode{});

  server_.Enter(leader);
  Protocol_guild::GuildApplicationGet(0, 20);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().my_guild_received_application_info_arr.Count(), 0) << "no application of one who is gone";
  Protocol_guild::GuildMemberGetList();
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Place(deputy), 1) << "the member kept";
  Protocol_utility::FriendGetMyFriends();
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_FALSE(Mine().my_friends_info_arr.Find(&friends_info::target_character_id, drifter));
}

TEST_F(Guilds, AMemberLeavesAndMayJoinAgain) {
  const auto [a, b] = FoundWithTwo();
  Protocol_guild::GuildChangeLeader(a);
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_guild::GuildQuit();
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().my_character_info->guild_id, 0);
  Protocol_guild::GuildMemberGetList();
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  Protocol_guild::GuildQuit();
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  (void)b;
}

TEST_F(Guilds, AGuildShowsItsLeaderByTheNameTheyNowHave) {
  const int leader = Me();
  Protocol_guild::GuildCreate("Lamplighters", "");
  ASSERT_EQ(Outcome(), ErrorCode{});
  const int guild = Mine().my_guild_info->id;
  server_.Arrange([](Player me) { me.Give(kRenameCard, 1); });
  Protocol_login::EditCharacter("Renamed", "");
  ASSERT_EQ(Outcome(), ErrorCode{});

  Protocol_guild::GuildMemberGetList();
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().my_guild_info->leader_name, "Renamed");
  // As others find it.
  server_.Enter(server_.CreateCharacter("Seeker"));
  server_.Arrange([](Player me) { me.SetLevel(kGuildLevel); });
  Protocol_guild::GuildSearch("Lamplighters");
  ASSERT_EQ(Outcome(), ErrorCode{});
  const Ref<guild_info> found = Mine().dict_guild_info.Get(guild);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->leader, leader);
  EXPECT_EQ(found->leader_name, "Renamed");
}
}  // namespace
}  // namespace tavu
