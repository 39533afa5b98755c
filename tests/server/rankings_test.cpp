#include <gmock/gmock.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/conditions/enum_condition_helper.h"
#include "data/data_storage.h"
#include "engine/core/date_time.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "protocol/requests.h"
#include "server/features/common/class_power.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::ErrorCode;

template <class Row>
std::vector<Ref<Row>> ByOrder(const RecordMap<Row>& rows) {
  std::vector<Ref<Row>> sorted(rows.begin(), rows.end());
  std::ranges::sort(sorted, {}, &Row::order);
  return sorted;
}

TEST(Rankings, EachBoardListsAHundredPlacesBestFirstAndRefusesWhatIsNoBoard) {
  LiveServer server;
  const int me = server.EnterNewCharacter();
  server.Arrange([](server::Player player) {
    player.Info().battle_power = 999999;
    player.Info().maze_star = 3;
  });
  DataStorage& store = DataStorage::Instance();

  Protocol_utility::GetTopLeaderBoard(kLeaderBoardFightPower, 0, 100);
  ASSERT_EQ(AwaitReplies(), 0);
  const auto power = ByOrder(store.dict_lb_battle_power_info);
  ASSERT_EQ(power.size(), 100u);
  EXPECT_EQ(power.front()->character_id, me);
  for (std::size_t place = 0; place < power.size(); ++place) {
    EXPECT_EQ(power[place]->order, static_cast<int>(place) + 1);
    if (place > 0) EXPECT_LE(power[place]->battle_power, power[place - 1]->battle_power);
  }

  // The plunder board ranks by stars, which its rows carry; the player's three stars are not among the best.
  Protocol_utility::GetTopLeaderBoard(kLeaderBoardPlunder, 0, 100);
  ASSERT_EQ(AwaitReplies(), 0);
  const auto plunder = ByOrder(store.dict_lb_rob_info);
  ASSERT_EQ(plunder.size(), 100u);
  EXPECT_TRUE(std::ranges::is_sorted(plunder, std::greater{}, &lb_rob_info::rob_star));
  EXPECT_NE(plunder.front()->character_id, me);

  // Across servers, the same boards.
  store.dict_lb_tower_info.Clear();
  Protocol_utility::GetTopLeaderBoard(AcrossServers(kLeaderBoardSkyTower), 0, 100);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(store.dict_lb_tower_info.Count(), 100);

  for (const auto [type, count] : {std::pair{5, 100}, std::pair{10005, 100}, std::pair{10007, 100}, std::pair{20001, 3},
                                   std::pair{0, 100}, std::pair{1, 101}, std::pair{1, 0}}) {
    // Any number may come on the wire.
    Protocol_utility::GetTopLeaderBoard(static_cast<LeaderBoardType>(type), 0, count);
    EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::BadRequest) << type << " " << count;
  }
}

// The contenders' powers are those of new characters of their class and level, a little more at most, as the maze's
// raiders' are: so a contender never outdoes one of its class two levels above, whatever its spread.
TEST(Rankings, TheContendersPowerIsANewCharactersOfItsClassAndLevel) {
  LiveServer server;
  const int me = server.EnterNewCharacter();
  Protocol_utility::GetTopLeaderBoard(kLeaderBoardFightPower, 0, 100);
  ASSERT_EQ(AwaitReplies(), 0);
  std::vector<Ref<lb_battle_power_info>> contenders;
  for (const Ref<lb_battle_power_info>& row : DataStorage::Instance().dict_lb_battle_power_info) {
    if (row->character_id != me) contenders.push_back(row);
  }
  ASSERT_GE(contenders.size(), 99u);
  std::set<int> careers;
  for (const Ref<lb_battle_power_info>& row : contenders) {
    const int spread = row->battle_power - server::NewCharacterPower(row->career, row->level);
    EXPECT_GE(spread, 0) << row->name << " Lv." << row->level;
    EXPECT_LT(spread, 140) << row->name << " Lv." << row->level;
    careers.insert(row->career);
    for (const Ref<lb_battle_power_info>& other : contenders) {
      if (other->career == row->career && other->level >= row->level + 2)
        EXPECT_LT(row->battle_power, other->battle_power) << row->name << " and " << other->name;
    }
  }
  EXPECT_EQ(careers, (std::set<int>{1, 2, 3}));
}

TEST(Rankings, TheLadderBoardBringsItsPodiumAndThePlayerLearnsTheirStanding) {
  LiveServer server;
  const int me = server.EnterNewCharacter();
  server.Arrange([](server::Player player) { player.One<character_challenge_info>().ladder_score = 99999; });
  DataStorage& store = DataStorage::Instance();

  Protocol_utility::GetTopLeaderBoard(kLeaderBoardLadder, 0, 100);
  ASSERT_EQ(AwaitReplies(), 0);
  const auto ladder = ByOrder(store.dict_lb_ladder_info);
  ASSERT_EQ(ladder.size(), 100u);
  EXPECT_EQ(ladder.front()->character_id, me);
  // The podium's other two are built from their profiles.
  EXPECT_TRUE(store.dict_character_info.Get(ladder[1]->character_id));
  EXPECT_TRUE(store.dict_character_info.Get(ladder[2]->character_id));

  Protocol_utility::GetMyLeaderBoard(kLeaderBoardLadder);
  ASSERT_EQ(AwaitReplies(), 0);
  const today_leader_board_info& today = *store.my_today_leader_board_info;
  EXPECT_EQ(today.ladder_rank, 1.0F);
  EXPECT_EQ(today.ladder_score, 99999);
  // Below the hundred listed, the standing is the share of the board above.
  EXPECT_GT(today.tower_rank, 0.5F);
  EXPECT_LE(today.tower_rank, 1.0F);

  for (const int type : {7, 5, 0, 10001}) {
    Protocol_utility::GetMyLeaderBoard(static_cast<LeaderBoardType>(type));
    EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::BadRequest) << type;
  }
}

// The ladder's first fifty across servers come with the player's own place on that ladder, listed or not.
TEST(Rankings, TheLaddersFirstFiftyTellThePlayerTheirPlace) {
  LiveServer server;
  const int me = server.EnterNewCharacter();
  DataStorage& store = DataStorage::Instance();
  const auto place = [&] {
    store.dict_lb_ladder_info.Clear();
    Protocol_utility::GetTopLeaderBoard(kLeaderBoardWorshipLadder, 0, 50);
    EXPECT_EQ(AwaitReplies(), 0);
    return store.my_character_challenge_info->rank;
  };
  EXPECT_GT(place(), 50);
  EXPECT_FALSE(store.dict_lb_ladder_info.Get(me));
  server.Arrange([](server::Player player) { player.One<character_challenge_info>().ladder_score = 99999; });
  EXPECT_EQ(place(), 1);
  EXPECT_EQ(store.dict_lb_ladder_info.Get(me)->order, 1);
}

TEST(Rankings, AStandingAskedFirstOnANewServerCountsItsContendersOnEveryBoard) {
  LiveServer server;
  server.EnterNewCharacter();
  Protocol_utility::GetMyLeaderBoard(kLeaderBoardFightPower);
  ASSERT_EQ(AwaitReplies(), 0);
  const today_leader_board_info& today = *DataStorage::Instance().my_today_leader_board_info;
  // A new character trails most of the hundred contenders on each board; below the listed hundred, a share in
  // hundredths.
  for (const float rank : {today.battle_power_rank, today.stage_progress_rank, today.ladder_rank, today.tower_rank,
                           today.battle_power_rank_once}) {
    EXPECT_GT(rank, 0.0F);
    EXPECT_NE(rank, 1.0F);
    if (rank < 1) EXPECT_FLOAT_EQ(rank * 100, std::round(rank * 100));
  }
}

/// The guild pair of a standing: the player's guild's power, its members' added up, and its place among the server's
/// guilds by power; a player in no guild has no power and stands behind every guild, never first.
TEST(Rankings, TheGuildStandingIsTheGuildsPowerAndItsPlaceAmongTheServersGuilds) {
  constexpr int kGuildLevel = 15, kTopList = 2;
  LiveServer server;
  DataStorage& store = DataStorage::Instance();
  const auto standing = [&] {
    Protocol_utility::GetMyLeaderBoard(kLeaderBoardFightPower);
    EXPECT_EQ(AwaitReplies(), 0);
    return std::pair{store.my_today_leader_board_info->guild_battle_power,
                     store.my_today_leader_board_info->guild_battle_power_rank};
  };
  const auto found = [&](int who, const std::string& name, int power) {
    server.Enter(who);
    server.Arrange([power](server::Player me) {
      me.SetLevel(kGuildLevel);
      me.Give(ENUM_CONDITION_DIAMOND, 1000);
      me.Info().battle_power = power;
    });
    Protocol_guild::GuildCreate(name, "");
    ASSERT_EQ(AwaitReplies(), 0);
  };

  const int loner = server.EnterNewCharacter("Loner");
  // On a new server with no guild yet, there is none to stand behind, and still not first.
  EXPECT_EQ(standing(), std::pair(0, 0.99F));

  // A founder with two members accepted, stronger than any computer guild, and a rival's guild of one.
  const int founder = server.CreateCharacter("Founder");
  found(founder, "Lamplighters", 500000);
  Protocol_gm::GMAskGuildApplication(2);
  ASSERT_EQ(AwaitReplies(), 0);
  const auto& applied = store.my_guild_received_application_info_arr;
  ASSERT_EQ(applied.Count(), 2);
  Protocol_guild::GuildApplicationAccept(ToText(applied[0]->id) + "," + ToText(applied[1]->id));
  ASSERT_EQ(AwaitReplies(), 0);
  const int rival = server.CreateCharacter("Rival");
  found(rival, "Ironbound", 0);

  server.Enter(loner);
  server.Arrange([](server::Player me) { me.SetLevel(kGuildLevel); });
  Protocol_guild::GuildGetList(kTopList);
  ASSERT_EQ(AwaitReplies(), 0);
  const auto guilds = static_cast<float>(store.dict_guild_result_info_arr.Get(kTopList).Count());

  struct Case {
    const char* what;
    int who;
    int rival_power;
    float place;
  };
  for (const Case& test : {
           Case{"in a guild of several members", founder, 0, 1},
           Case{"a stronger guild ahead", founder, 999999, 2},
           Case{"the stronger guild, of one", rival, 999999, 1},
           Case{"no guild", loner, 999999, guilds + 1},
       }) {
    server.Enter(rival);
    server.Arrange([&](server::Player me) { me.Info().battle_power = test.rival_power; });
    server.Enter(test.who);
    int power = 0;
    if (test.who != loner) {
      Protocol_guild::GuildMemberGetList();
      ASSERT_EQ(AwaitReplies(), 0) << test.what;
      for (const Ref<guild_member_info>& member : store.my_guild_member_info_arr) power += member->battle_power;
    }
    EXPECT_EQ(standing(), std::pair(power, test.place)) << test.what;
  }
  EXPECT_GT(guilds, 2) << "the computer's guilds as well";

  // Powers that add up past the largest number stop there, rather than turning over to the last place.
  server.Enter(founder);
  server.Arrange([](server::Player me) { me.Info().battle_power = INT_MAX; });
  EXPECT_EQ(standing(), std::pair(INT_MAX, 1.0F));
}

TEST(Rankings, TheWorshipBoardsBringTheirPodiumsAndEachOfTheirPlacesIsAdmiredOnceADay) {
  LiveServer server;
  const int me = server.EnterNewCharacter();
  DataStorage& store = DataStorage::Instance();
  // Below the level that opens worship, nobody is admired and nothing is given.
  Protocol_utility::PrestigeAdmire(4);
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotAllowed);
  server.Arrange([](server::Player player) {
    player.SetLevel(12);
    player.Info().battle_power = 999999;
  });

  for (const LeaderBoardType type : {AcrossServers(kLeaderBoardFightPower), kLeaderBoardWorshipLadder}) {
    store.dict_lb_battle_power_info.Clear();
    store.dict_lb_ladder_info.Clear();
    Protocol_utility::GetTopLeaderBoard(type, 0, 3);
    ASSERT_EQ(AwaitReplies(), 0) << type;
    std::vector<int> podium;
    if (type != kLeaderBoardWorshipLadder) {
      for (const auto& row : ByOrder(store.dict_lb_battle_power_info)) podium.push_back(row->character_id);
      EXPECT_EQ(podium.front(), me);
    } else {
      for (const auto& row : ByOrder(store.dict_lb_ladder_info)) podium.push_back(row->character_id);
    }
    ASSERT_EQ(podium.size(), 3u) << type;
    for (const int id : podium) EXPECT_TRUE(store.dict_character_info.Get(id)) << type;
  }

  // The contest's board ranks this server by power, and brings the player's standing on it.
  Protocol_utility::GetTopLeaderBoard(kLeaderBoardFightPowerEvent, 0, 100);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(ByOrder(store.dict_lb_battle_power_once_info).front()->character_id, me);
  ASSERT_TRUE(store.my_today_leader_board_info);
  EXPECT_EQ(store.my_today_leader_board_info->battle_power_rank_once, 1.0F);
  EXPECT_EQ(store.my_today_leader_board_info->battle_power_once, 999999);

  const int diamonds = store.my_character_info->diamond;
  for (const int pos : {4, 8, 9}) {
    Protocol_utility::PrestigeAdmire(pos);
    ASSERT_EQ(AwaitReplies(), 0) << pos;
  }
  EXPECT_EQ(store.my_character_daily_info->prestige_admire, "4,8,9");
  EXPECT_EQ(store.my_character_info->diamond, diamonds + 15);
  Protocol_utility::PrestigeAdmire(8);
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotAllowed);
  Protocol_utility::PrestigeAdmire(10);
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::BadRequest);
  EXPECT_EQ(store.my_character_info->diamond, diamonds + 15);
}

/// The server's calendar in June 2025, whose Mondays at five end the power contest's rounds.
void At(int day, int hour) {
  Time::StepDateFrom(DateTime(2025, 6, day, hour, 0).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
}

/// The prize mails of that title in the player's mailbox, each as `describe` gives it.
std::vector<std::string> Prizes(std::string (*describe)(const mail_info&),
                                std::string_view title = "Power Contest prize") {
  Protocol_utility::GetAllEmail(0, 50);
  EXPECT_EQ(AwaitReplies(), 0);
  std::vector<std::string> mailed;
  for (const Ref<mail_info>& mail : DataStorage::Instance().my_mail_info_arr) {
    if (mail->title == title) mailed.push_back(describe(*mail));
  }
  return mailed;
}

/// When a round of the power contest ends, the next operation mails each player at a place of a prize tier that
/// tier's prize, once: the first place's to the strongest, the 51st to 100th's to one at the 67th, none to one below
/// the hundredth, and none for the round that ran before the server saw it.
TEST(Rankings, ThePowerContestsPlacesAreMailedTheirPrizesOnceWhenARoundEnds) {
  const auto prizes = [] { return Prizes([](const mail_info& mail) { return mail.content + " " + mail.attachment; }); };
  At(4, 12);
  LiveServer server;
  const int last = server.EnterNewCharacter("Laggard");
  const int middle = server.CreateCharacter("Middling");
  const int first = server.CreateCharacter("Champion");
  const std::pair<int, int> powers[] = {{last, 1}, {middle, 0}, {first, 999999}};
  for (const auto& [who, power] : powers) {
    server.Enter(who);
    server.Arrange([power](server::Player me) { me.Info().battle_power = power; });
  }
  // Placed 67th among the server's contenders, between two whose powers leave room.
  Protocol_utility::GetTopLeaderBoard(kLeaderBoardFightPowerEvent, 0, 100);
  ASSERT_EQ(AwaitReplies(), 0);
  const auto board = ByOrder(DataStorage::Instance().dict_lb_battle_power_once_info);
  const int sixtySeventh = board[66]->battle_power;
  ASSERT_GT(board[65]->battle_power, sixtySeventh + 1);
  server.Enter(middle);
  server.Arrange([sixtySeventh](server::Player me) { me.Info().battle_power = sixtySeventh + 1; });
  EXPECT_TRUE(prizes().empty()) << "the first round ran before the server saw it";

  At(9, 5);
  server.Enter(first);
  EXPECT_THAT(prizes(), testing::ElementsAre("You took place 1 in the Power Contest. Here is your prize; a new contest "
                                             "has begun. (2,500),(1,200000)"));
  EXPECT_THAT(prizes(), testing::SizeIs(1)) << "once";
  server.Enter(middle);
  EXPECT_THAT(prizes(), testing::ElementsAre(testing::StartsWith("You took place 67 ")));
  server.Enter(last);
  EXPECT_TRUE(prizes().empty());
}

/// The contest's rounds are the server's: a player whose clock was moved on past a round's end settles nothing, for
/// them or for the others, so the round before isn't settled again either; the round pays once when it ends on the
/// server.
TEST(Rankings, AClockMovedOnPastTheContestsRoundSettlesNothingEarlyNorTwice) {
  const auto prizes = [] { return Prizes([](const mail_info& mail) { return mail.date; }); };
  At(4, 12);
  LiveServer server;
  const int champion = server.EnterNewCharacter("Champion");
  server.Arrange([](server::Player me) { me.Info().battle_power = 999999; });
  EXPECT_TRUE(prizes().empty()) << "the first round ran before the server saw it";
  server.Enter(server.CreateCharacter("Traveller"));
  Protocol_gm::GMTimeForward(7 * 24 * 60, 0);  // Past Monday's end of the round, by the traveller's clock.
  ASSERT_EQ(AwaitReplies(), 0);
  server.Enter(champion);
  EXPECT_TRUE(prizes().empty());

  At(9, 5);
  EXPECT_THAT(prizes(), testing::ElementsAre("2025-06-09 05:00"));
}

/// When the arena's week ends on the server's calendar, at Monday's midnight, the next operation mails each player at
/// a place of a weekly prize tier that tier's prize, once: the first place's to the best scored, the 51st to 100th's to
/// one at the 60th, and none to one who never scored; a clock moved on past the week's end settles nothing.
TEST(Rankings, TheArenaWeeksPlacesAreMailedTheirPrizesOnceWhenTheServersWeekEnds) {
  const auto prizes = [] {
    return Prizes([](const mail_info& mail) { return mail.content + " " + mail.attachment; }, "Arena week prize");
  };
  At(4, 12);
  LiveServer server;
  const int idle = server.EnterNewCharacter("Idle");
  const int middle = server.CreateCharacter("Middling");
  const int first = server.CreateCharacter("Champion");
  server.Enter(first);
  server.Arrange([](server::Player me) { me.One<character_challenge_info>().ladder_score = 99999; });
  // Placed 60th among the server's contenders, between two whose scores leave room.
  Protocol_utility::GetTopLeaderBoard(kLeaderBoardLadder, 0, 100);
  ASSERT_EQ(AwaitReplies(), 0);
  const auto board = ByOrder(DataStorage::Instance().dict_lb_ladder_info);
  const int sixtieth = board[59]->ladder_score;
  ASSERT_GT(board[58]->ladder_score, sixtieth + 1);
  server.Enter(middle);
  server.Arrange([sixtieth](server::Player me) { me.One<character_challenge_info>().ladder_score = sixtieth + 1; });
  EXPECT_TRUE(prizes().empty()) << "the week that ran before the server saw it";

  server.Enter(server.CreateCharacter("Traveller"));
  Protocol_gm::GMTimeForward(7 * 24 * 60, 0);  // Past Monday's midnight, by the traveller's clock.
  ASSERT_EQ(AwaitReplies(), 0);
  server.Enter(first);
  EXPECT_TRUE(prizes().empty()) << "the server's week lasts";

  At(9, 0);
  EXPECT_THAT(prizes(), testing::ElementsAre("You took place 1 on the arena's ladder last week. Here is your prize; a "
                                             "new week has begun. (2,200),(6,300)"));
  At(9, 12);
  EXPECT_THAT(prizes(), testing::SizeIs(1)) << "once";
  server.Enter(middle);
  EXPECT_THAT(prizes(), testing::ElementsAre(testing::EndsWith(" (1,20000),(6,50)")));
  server.Enter(idle);
  EXPECT_TRUE(prizes().empty());
}

/// A player who never scored on the ladder holds no place on it, even where nobody stands above.
TEST(Rankings, OneWhoNeverScoredInTheArenaWeekIsMailedNoPrize) {
  At(4, 12);
  LiveServer server;
  server.EnterNewCharacter("Idle");
  const int first = server.CreateCharacter("Champion");
  Protocol_utility::GetTopLeaderBoard(kLeaderBoardLadder, 0, 100);
  ASSERT_EQ(AwaitReplies(), 0);
  server->Edit([first](server::Request& request) {
    for (const int id : request.CharacterIds()) {
      request.Character(id).One<character_challenge_info>().ladder_score = id == first ? 10 : 0;
    }
  });
  At(9, 1);
  const auto places = [] { return Prizes([](const mail_info& mail) { return mail.content; }, "Arena week prize"); };
  EXPECT_TRUE(places().empty());
  server.Enter(first);
  EXPECT_THAT(places(), testing::ElementsAre(testing::StartsWith("You took place 1 ")));
}

}  // namespace
}  // namespace tavu
