/*
 * Plays the guild battle through the client's requests against a live server, from drawing
 * opponents to fights, scores, rankings and mailed rewards. A fight passes through a grant by
 * GuildBattleFight, then StartBattle, then EndBattle, and the tests break that chain at each
 * joint. The battle's stage follows the server's calendar, which SetClock moves, and it advances
 * when a request arrives, so tests send one after moving the clock. Helpers such as Member and
 * GuildPoints read the client's copy, which is only as fresh as the last reply. GMTimeForward, by
 * contrast, moves one member's own clock and must leave the shared round alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/daily_rules.h"
#include "data/data_manager.h"
#include "data/data_storage.h"
#include "data/guild_battle_rules.h"
#include "data/prototype_storage.h"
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

// The lowest level that may take part: a member at 29 is refused everything.
constexpr int kBattleLevel = 30;
// The helpers below read astro_point_3 and astro_targets_3, the fields of temple 3, so this number
// can't be changed without them.
constexpr int kTemple = 3;
constexpr int kWarStage = 1301001;
using GuildBattleRules::kStageRecord;
// Ids of daily limits. The first two look up the allowances for challenges and free refreshes, and
// the last is what BuyDailyLimit takes to buy more challenges.
constexpr int kChallenges = 1077, kFreeRefreshes = 1078, kBuyChallenges = 1277;
constexpr int kPrestige = 9, kBattleShopGood = 4001;

DataStorage& Mine() { return DataStorage::Instance(); }
// Waits for the replies and gives their code, where the zero value ErrorCode{} means success. A
// refusal's text is printed, so that a failed expectation can be understood from the log.
ErrorCode Outcome() {
  const auto code = static_cast<ErrorCode>(AwaitReplies());
  if (code != ErrorCode{}) std::printf("refused: %s\n", DataManager::getLastError()->desc.c_str());
  return code;
}
// The reference is followed without a check, so GuildBattleGetInfo must have been answered first;
// Found() sees to that.
const guild_battle_member_info& Member() { return *Mine().my_guild_battle_member_info; }
int Diamonds() { return Mine().my_character_info->diamond; }
// Gives -1 when the client has no record of the guild, so that this can't pass for a guild with 0
// points.
int GuildPoints() {
  const Ref<guild_battle_guild_info> guild =
      Mine().dict_guild_battle_guild_info.Get(Mine().my_character_info->guild_id);
  return guild ? guild->astro_point_3 : -1;
}
// The list is text such as "(42,0)&(57,2)": a character's id and a mark, which is 0 for not
// fought, 1 for lost and 2 for won.
const std::vector<id_and_num>& Opponents() {
  return DataParserHelper::getIdAndNumsFromString(Member().astro_targets_3);
}
// Names the fight for StartBattle and EndBattle, as in "3|42" for opponent 42 at temple 3. It has
// to match what was granted.
std::string Named(int temple, int opponent) { return ToText(temple) + "|" + ToText(opponent); }
/// The calendar that the server reads: a Wednesday of 2030 at that time.
void SetClock(int day, int hour, int minute = 0) {
  // The time is set one second past the minute, so SetClock(2, 22) means 22:00:01, when the stage
  // that ends at 22:00:00 is already over. StepDateFrom is given milliseconds, hence the factor.
  Time::StepDateFrom(DateTime(2030, 1, day, hour, minute, 1).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
}
// Asking for the battle's state is also the request that lets the server move its calendar on, so
// this both advances the stage and refreshes the client's records. It gives -1 when there is no
// stage record.
int Stage() {
  Protocol_guild::GuildBattleGetInfo();
  EXPECT_EQ(Outcome(), ErrorCode{});
  const Ref<world_global_info> stage = Mine().dict_world_global_info.Get(kStageRecord);
  return stage ? stage->value : -1;
}

// Gives each test a fresh server at noon on 2 January 2030, within the hours of fighting, and a
// character of the battle's level with diamonds to spend. The character is in no guild until the
// test calls Found().
class GuildBattle : public testing::Test {
 protected:
  void SetUp() override {
    SetClock(2, 12);
    server_.EnterNewCharacter();
    server_.Arrange([](Player me) {
      me.SetLevel(kBattleLevel);
      me.Give(ENUM_CONDITION_DIAMOND, 2000);
    });
  }

  // The founder becomes the guild's leader, which the rallying and accepting below rely on. A
  // failed ASSERT leaves just this function and not the test that called it.
  void Found() {
    Protocol_guild::GuildCreate("Lamplighters", "");
    ASSERT_EQ(Outcome(), ErrorCode{});
    Protocol_guild::GuildBattleGetInfo();
    ASSERT_EQ(Outcome(), ErrorCode{});
  }

  /// Draws the temple's first opponents and gives the first of them.
  int FirstOpponent() {
    Protocol_guild::GuildBattleRefresh(kTemple);
    EXPECT_EQ(Outcome(), ErrorCode{});
    // Gives 0 when nobody was drawn, which callers have to check, since GuildBattleFight takes 0
    // as a request for ten fights at once.
    return Opponents().empty() ? 0 : Opponents().front().id;
  }

  /// Makes an applicant a member of the guild, and gives their character.
  int AcceptAnApplicant() {
    Protocol_gm::GMAskGuildApplication(1);
    EXPECT_EQ(Outcome(), ErrorCode{});
    const Ref<guild_received_application_info> applicant = Mine().my_guild_received_application_info_arr.First();
    if (!applicant) return 0;
    // The request wants the application's id, while the caller gets the applicant's character id.
    // The two are different numbers.
    Protocol_guild::GuildApplicationAccept(ToText(applicant->id));
    EXPECT_EQ(Outcome(), ErrorCode{});
    return applicant->character_id;
  }

  /// Grants and starts the fight with the temple's first opponent, and gives that opponent.
  int StartFirstFight() {
    // Leaves the fight begun and not ended, so the test can change guild, clock or opponent before
    // it calls EndBattle. The checks are EXPECT because gtest allows ASSERT only in functions that
    // return void.
    const int opponent = FirstOpponent();
    EXPECT_NE(opponent, 0);
    Protocol_guild::GuildBattleFight(kTemple, opponent);
    EXPECT_EQ(Outcome(), ErrorCode{});
    Protocol_character::StartBattle(kWarStage, 0, Named(kTemple, opponent));
    EXPECT_EQ(Outcome(), ErrorCode{});
    return opponent;
  }

  /// A new character of the player's, who joins the guild and is accepted by its leader, who is entered again.
  int Join(const std::string& name, int guild, int leader) {
    // Creating a character doesn't enter it, so it is entered before its level is raised and
    // before it applies.
    const int joining = server_.CreateCharacter(name);
    server_.Enter(joining);
    server_.Arrange([](Player me) { me.SetLevel(kBattleLevel); });
    Apply(guild, leader);
    return joining;
  }

  /// The entered character applies to the guild and is accepted by its leader, who is entered again.
  void Apply(int guild, int leader) {
    // The application is sent as the character entered now, and accepting needs the leader, hence
    // the change in between. The first application in the list is taken, so no other may be
    // waiting when this is called.
    Protocol_guild::GuildJoin(guild);
    EXPECT_EQ(Outcome(), ErrorCode{});
    server_.Enter(leader);
    Protocol_guild::GuildApplicationGet(0, 0);
    EXPECT_EQ(Outcome(), ErrorCode{});
    const Ref<guild_received_application_info> applicant = Mine().my_guild_received_application_info_arr.First();
    ASSERT_TRUE(applicant);
    Protocol_guild::GuildApplicationAccept(ToText(applicant->id));
    EXPECT_EQ(Outcome(), ErrorCode{});
  }

  void SetStage(int stage) {
    Protocol_gm::GMGuildBattleSet(stage);
    ASSERT_EQ(Outcome(), ErrorCode{});
  }

  LiveServer server_;
};

TEST_F(GuildBattle, OnlyAGuildsMembersTakePartAndTheStageRunsUntilTheEvening) {
  // Used for two different reasons to be refused, having no guild and being below the level, which
  // must both close the same five requests.
  const auto refusedEverything = [] {
    Protocol_guild::GuildBattleGetInfo();
    EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
    Protocol_guild::GuildBattleGetLog();
    EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
    Protocol_guild::GuildBattleGetLB(3);
    EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
    Protocol_guild::GuildBattleRefresh(kTemple);
    EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
    Protocol_guild::GuildBattleFight(kTemple, 0);
    EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  };
  refusedEverything();  // In no guild.
  Found();
  // Below the battle's level, a member is refused too.
  server_.Arrange([](Player me) { me.SetLevel(kBattleLevel - 1); });
  refusedEverything();
  server_.Arrange([](Player me) { me.SetLevel(kBattleLevel); });
  Protocol_guild::GuildBattleGetInfo();
  ASSERT_EQ(Outcome(), ErrorCode{});
  const Ref<world_global_info> stage = Mine().dict_world_global_info.Get(kStageRecord);
  ASSERT_TRUE(stage);
  EXPECT_EQ(stage->value, 1);
  EXPECT_EQ(stage->expire_time, "2030-01-02 22:00:00");
  EXPECT_EQ(Member().id, Mine().my_character_info->id);
  // Every guild of the server is scored, the computer-run ones with points of their own.
  EXPECT_GT(Mine().dict_guild_battle_guild_info.Count(), 1);

  // Stages run from 0 to 4, so 5 is a bad request and not a closed battle.
  Protocol_gm::GMGuildBattleSet(5);
  EXPECT_EQ(Outcome(), ErrorCode::BadRequest);
  // Stage 1 is the one in which the battle is fought. The temple given is a good one, so each
  // refusal here comes from the stage.
  for (const int closed : {0, 2, 3, 4}) {
    SetStage(closed);
    EXPECT_EQ(Mine().dict_world_global_info.Get(kStageRecord)->value, closed);
    Protocol_guild::GuildBattleRefresh(kTemple);
    EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
    Protocol_guild::GuildBattleFight(kTemple, 0);
    EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
    Protocol_guild::GuildBattleConverge(kTemple);
    EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  }
  // The battle must be open again for the next check: while it is closed the same request gives
  // NotAllowed, which would hide that the temple itself is wrong.
  SetStage(1);
  // Temples are counted from 1, and 13 is past the last.
  for (const int temple : {0, 13}) {
    Protocol_guild::GuildBattleRefresh(temple);
    EXPECT_EQ(Outcome(), ErrorCode::BadRequest);
  }
}

TEST_F(GuildBattle, TheFirstDrawIsFreeThenTheDaysFreeRefreshesThenThePricedOnes) {
  Found();
  const int diamonds = Diamonds();
  ASSERT_NE(FirstOpponent(), 0);
  EXPECT_EQ(Opponents().size(), 4u);
  for (const id_and_num& opponent : Opponents()) {
    EXPECT_EQ(opponent.num, 0);
    EXPECT_NE(opponent.id, Mine().my_character_info->id);
  }
  const auto allowances = DailyRules::Allowances(PrototypeStorage::Instance(), kFreeRefreshes, 0);
  // Without a configured allowance there are no free refreshes, the loop is skipped, and the next
  // refresh is already a priced one.
  const int free = allowances.empty() ? 0 : allowances.front()->num;
  for (int n = 0; n < free; ++n) {
    Protocol_guild::GuildBattleRefresh(kTemple);
    ASSERT_EQ(Outcome(), ErrorCode{});
  }
  EXPECT_EQ(Diamonds(), diamonds);
  // The count equals the free refreshes alone, so the first draw wasn't charged to them. The
  // priced refresh that follows is counted in the other record, at 10 diamonds.
  EXPECT_EQ(Mine().my_character_daily_info->guild_battle_refresh_count, free);
  Protocol_guild::GuildBattleRefresh(kTemple);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Diamonds(), diamonds - 10);
  EXPECT_EQ(Mine().my_character_daily_buy_info->daily_buy_guild_battle_refresh_count, 1);

  // Spends all the diamonds held. The refresh that can't be paid must then leave the drawn
  // opponents as they were.
  server_.Arrange([](Player me) { me.Pay(ENUM_CONDITION_DIAMOND, me.Amount(ENUM_CONDITION_DIAMOND)); });
  const std::string before = Member().astro_targets_3;
  Protocol_guild::GuildBattleRefresh(kTemple);
  EXPECT_EQ(Outcome(), ErrorCode::NotEnough);
  EXPECT_EQ(Member().astro_targets_3, before);
}

TEST_F(GuildBattle, AGrantedFightIsStartedAndCountedOnceAndOnlyForItsOpponent) {
  Found();
  const int opponent = FirstOpponent();
  ASSERT_NE(opponent, 0);
  // The player's own id serves as someone who can't be on the list of opponents.
  const int stranger = Mine().my_character_info->id;
  Protocol_guild::GuildBattleFight(kTemple, stranger);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  // Nothing was granted, so neither starts nor counts.
  Protocol_character::StartBattle(kWarStage, 0, Named(kTemple, opponent));
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  Protocol_character::EndBattle(kWarStage, 1, 0, "", Named(kTemple, opponent));
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);

  Protocol_guild::GuildBattleFight(kTemple, opponent);
  ASSERT_EQ(Outcome(), ErrorCode{});
  // The challenge is used up by the grant, before the fight is started or its result known.
  EXPECT_EQ(Mine().my_character_daily_info->guild_battle_count, 1);
  // A grant holds for its temple as well as its opponent. This refusal doesn't spend it, since the
  // right start succeeds below.
  Protocol_character::StartBattle(kWarStage, 0, Named(kTemple + 1, opponent));
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  Protocol_character::EndBattle(kWarStage, 1, 0, "", Named(kTemple, opponent));
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);  // Not begun.
  Protocol_character::StartBattle(kWarStage, 0, Named(kTemple, opponent));
  ASSERT_EQ(Outcome(), ErrorCode{});
  // A fight can be started once per grant, so a second start is refused while the first is still
  // running.
  Protocol_character::StartBattle(kWarStage, 0, Named(kTemple, opponent));
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  Protocol_character::EndBattle(kWarStage, 1, 0, "", Named(kTemple, opponent));
  ASSERT_EQ(Outcome(), ErrorCode{});
  // A win is worth 5 points to the fighter.
  EXPECT_EQ(Member().astro_point, 5);
  EXPECT_EQ(Mine().my_character_daily_info->guild_battle_win_count, 1);
  EXPECT_EQ(Opponents().front().num, 2);
  ASSERT_EQ(Mine().my_guild_battle_log_info_arr.Count(), 1);
  EXPECT_EQ(Mine().my_guild_battle_log_info_arr.First()->target_character_id, opponent);
  // The log's result runs opposite to the one sent: 0 here is a win, for which EndBattle was given
  // 1. The mark on the opponent's card is a third scale, with 2 for a win.
  EXPECT_EQ(Mine().my_guild_battle_log_info_arr.First()->result, 0);
  // Read after the win, so that the loss below can be measured by itself on the guild's side.
  const int guildPoints = GuildPoints();

  Protocol_character::EndBattle(kWarStage, 1, 0, "", Named(kTemple, opponent));
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  Protocol_guild::GuildBattleFight(kTemple, opponent);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);  // Fought already.
  EXPECT_EQ(Member().astro_point, 5);

  // A loss counts one, and the opponent is marked as such.
  const int second = Opponents()[1].id;
  Protocol_guild::GuildBattleFight(kTemple, second);
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_character::StartBattle(kWarStage, 0, Named(kTemple, second));
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_character::EndBattle(kWarStage, 0, 0, "", Named(kTemple, second));
  ASSERT_EQ(Outcome(), ErrorCode{});
  // The 5 from the win and 1 for the loss. The guild gains the same single point.
  EXPECT_EQ(Member().astro_point, 6);
  EXPECT_EQ(Opponents()[1].num, 1);
  EXPECT_EQ(GuildPoints(), guildPoints + 1);
  Protocol_guild::GuildBattleGetLog();
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().my_guild_battle_log_info_arr.Count(), 2);
  // The newest fight comes first in the log, so this is the loss.
  EXPECT_EQ(Mine().my_guild_battle_log_info_arr.First()->result, 1);
}

TEST_F(GuildBattle, AFightGrantedInOneGuildCountsForNoOtherThatItsFighterMovesTo) {
  Found();
  const int opponent = StartFirstFight();
  Protocol_guild::GuildDismiss();
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_guild::GuildCreate("Latecomers", "");
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_guild::GuildBattleGetInfo();
  ASSERT_EQ(Outcome(), ErrorCode{});
  // The new guild's points before the old fight is ended. The leftover fight must add nothing to
  // them or to the member's score.
  const int points = GuildPoints();

  Protocol_character::EndBattle(kWarStage, 1, 0, "", Named(kTemple, opponent));
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  Protocol_guild::GuildBattleGetInfo();
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(GuildPoints(), points);
  EXPECT_EQ(Member().astro_point, 0);
}

TEST_F(GuildBattle, AnOpponentWhoHasSinceJoinedTheGuildIsNoLongerOneToFight) {
  Found();
  const int mate = AcceptAnApplicant();
  ASSERT_NE(mate, 0);
  ASSERT_NE(FirstOpponent(), 0);
  // The list drawn before they came still names them.
  server_.Arrange(
      [mate](Player me) { me.One<guild_battle_member_info>().astro_targets_3 = "(" + ToText(mate) + ",0)"; });

  Protocol_guild::GuildBattleFight(kTemple, mate);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  // The refusal came before a challenge was taken, so the count is still 0.
  EXPECT_EQ(Mine().my_character_daily_info->guild_battle_count, 0);
}

TEST_F(GuildBattle, AFightGrantedInOneGuildCannotBeginInAnother) {
  Found();
  const int opponent = FirstOpponent();
  ASSERT_NE(opponent, 0);
  // Granted but not started, unlike the test above where the fight was already running when the
  // guild was dismissed.
  Protocol_guild::GuildBattleFight(kTemple, opponent);
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_guild::GuildDismiss();
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_guild::GuildCreate("Latecomers", "");
  ASSERT_EQ(Outcome(), ErrorCode{});

  // Refused at its start, so that the fighter doesn't fight for nothing.
  Protocol_character::StartBattle(kWarStage, 0, Named(kTemple, opponent));
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  Protocol_character::EndBattle(kWarStage, 1, 0, "", Named(kTemple, opponent));
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  Protocol_guild::GuildBattleGetInfo();
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Member().astro_point, 0);
}

TEST_F(GuildBattle, TenFightsNeedTenChallengesWhichBoughtOnesMakeUp) {
  Found();
  const auto allowances = DailyRules::Allowances(PrototypeStorage::Instance(), kChallenges, 0);
  ASSERT_FALSE(allowances.empty());
  ASSERT_LT(allowances.front()->num, 10);
  const int points = GuildPoints();
  // Opponent 0 asks for ten fights in one go. The day's allowance is below 10, so it is refused
  // until the rest are bought.
  Protocol_guild::GuildBattleFight(kTemple, 0);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  const int missing = 10 - allowances.front()->num;
  Protocol_character::BuyDailyLimit(kBuyChallenges, missing);
  ASSERT_EQ(Outcome(), ErrorCode{});
  // Bought challenges are taken off the count of used ones, which may go below zero. With an
  // allowance of 6, for example, 4 are bought, the count is -4, and 6 + 4 = 10 are left.
  EXPECT_EQ(Mine().my_character_daily_info->guild_battle_count, -missing);
  // Ten at once cost the settings' price, and a player short of it keeps the challenges.
  const std::vector<id_and_num>& price = DataParserHelper::getIdAndNumsFromString(
      PrototypeStorage::Instance().s_guild_setting->guild_battle_auto_fight_cost);
  // The sums below work with one price in diamonds, so a setting with several costs or another
  // currency stops the test here.
  ASSERT_EQ(price.size(), 1u);
  ASSERT_EQ(price.front().id, ENUM_CONDITION_DIAMOND);
  // Asks the server for the amount, because the test changes it there through Arrange, outside the
  // game's own requests.
  const auto diamondsHeld = [this] {
    int held = 0;
    server_.Arrange([&](Player me) { held = me.Amount(ENUM_CONDITION_DIAMOND); });
    return held;
  };
  // Pays away all but the price less one, so the player is short by a single diamond.
  server_.Arrange(
      [&](Player me) { me.Pay(ENUM_CONDITION_DIAMOND, me.Amount(ENUM_CONDITION_DIAMOND) - price.front().num + 1); });
  Protocol_guild::GuildBattleFight(kTemple, 0);
  EXPECT_EQ(Outcome(), ErrorCode::NotEnough);
  EXPECT_EQ(diamondsHeld(), price.front().num - 1);  // The fight below finds its ten challenges still there.
  server_.Arrange([](Player me) { me.Give(ENUM_CONDITION_DIAMOND, 100); });
  const int before = diamondsHeld();
  Protocol_guild::GuildBattleFight(kTemple, 0);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(diamondsHeld(), before - price.front().num);
  // Ten fights at 5 points each: all ten count as wins, for the fighter and for the guild.
  EXPECT_EQ(Member().astro_point, 50);
  EXPECT_EQ(GuildPoints(), points + 50);
  // The ten fights bring the count from -missing to 10 - missing, which is the allowance again, so
  // nothing is left for the two requests that follow.
  EXPECT_EQ(Mine().my_character_daily_info->guild_battle_count, allowances.front()->num);
  Protocol_guild::GuildBattleFight(kTemple, 0);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  const int opponent = FirstOpponent();
  Protocol_guild::GuildBattleFight(kTemple, opponent);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);  // No challenge is left.
}

TEST_F(GuildBattle, OnlyManagersRallyAndTheRankingsListTheTemplesAndTheFighters) {
  Found();
  Protocol_guild::GuildBattleConverge(kTemple);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().dict_guild_battle_guild_info.Get(Mine().my_character_info->guild_id)->target, kTemple);

  Protocol_gm::GMGuildBattlePointSet(kTemple, 100000);
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_guild::GuildBattleGetLB(3);
  ASSERT_EQ(Outcome(), ErrorCode{});
  // Rows of the temple ranking are keyed by temple * 10 + place, so first place at temple 3 is row
  // 31. The fighters' board below is keyed by the place alone.
  const Ref<lb_guild_battle_info> first = Mine().dict_lb_guild_battle_info.Get(kTemple * 10 + 1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->guild_id, Mine().my_character_info->guild_id);
  EXPECT_EQ(first->astro_point, 100000);
  Protocol_guild::GuildBattleGetLB(1);
  ASSERT_EQ(Outcome(), ErrorCode{});
  ASSERT_TRUE(Mine().dict_lb_guild_battle_member_info.Get(1));
  EXPECT_EQ(Mine().dict_lb_guild_battle_member_info.Get(1)->character_id, Mine().my_character_info->id);
  Protocol_guild::GuildBattleGetLB(4);
  EXPECT_EQ(Outcome(), ErrorCode::BadRequest);

  // Handed over, the guild's old leader is a member and may not rally it.
  const int member = AcceptAnApplicant();
  ASSERT_NE(member, 0);
  Protocol_guild::GuildChangeLeader(member);
  ASSERT_EQ(Outcome(), ErrorCode{});
  // Names a temple other than the current target, so the request would be a real change if it were
  // let through.
  Protocol_guild::GuildBattleConverge(kTemple + 1);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
}

TEST_F(GuildBattle, TheRivalGuildsFirstPointsAreTheirMembersScoresOnTheFightersBoardEachRound) {
  Found();
  // For each rival guild, compares the sum of its points over all temples with the sum of its
  // members' scores on the board. The player's own guild is left out, since its points come from
  // play.
  const auto expectScoredByMembers = [] {
    Protocol_guild::GuildBattleGetLB(GuildBattleRules::kAllMembers);
    ASSERT_EQ(Outcome(), ErrorCode{});
    int rivals = 0;
    for (const Ref<guild_battle_guild_info>& guild : Mine().dict_guild_battle_guild_info) {
      if (guild->id == Mine().my_character_info->guild_id) continue;
      int points = 0, scored = 0;
      for (int temple = 1; temple <= GuildBattleRules::kTemples; ++temple) {
        points += *GuildBattleRules::TemplePoints(*guild, temple);
      }
      for (const Ref<lb_guild_battle_member_info>& row : Mine().dict_lb_guild_battle_member_info) {
        if (row->guild_id == guild->id) scored += row->astro_point;
      }
      EXPECT_EQ(scored, points) << guild->guild_name;
      // Adds 1 for a guild with points. At least three are required, because guilds with nothing
      // on either side would match without proving anything.
      rivals += points > 0;
    }
    EXPECT_GE(rivals, 3);
  };
  expectScoredByMembers();
  // At five the next round is ready but not yet open, stage 4, and the rivals' new points must
  // agree with the board again.
  SetClock(3, 5);
  EXPECT_EQ(Stage(), 4);
  expectScoredByMembers();
}

TEST_F(GuildBattle, AFightGrantedWhileTheBattleIsFoughtCountsWhileTheScoresAreCountedButNotOnceTheyAreRewarded) {
  Found();
  struct Case {
    int start_hour, start_minute, end_hour, end_minute;
    ErrorCode start, end;
  };
  // The three rows stand on either side of 22:30. A fight begun at 21:55 still earns its 5 points
  // at 22:10 but is refused at 22:31, and one granted in time but not begun by 22:31 can't begin
  // at all.
  const Case cases[] = {
      {21, 55, 22, 10, ErrorCode{}, ErrorCode{}},
      {21, 55, 22, 31, ErrorCode{}, ErrorCode::NotAllowed},
      {22, 31, 22, 35, ErrorCode::NotAllowed, ErrorCode::NotAllowed},
  };
  // Each case takes its own day, so it meets a new round with fresh challenges and opponents.
  int day = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start_hour << ":" << c.start_minute << " to " << c.end_hour << ":"
                                    << c.end_minute);
    SetClock(day, 21, 50);
    const int opponent = FirstOpponent();
    ASSERT_NE(opponent, 0);
    Protocol_guild::GuildBattleFight(kTemple, opponent);
    ASSERT_EQ(Outcome(), ErrorCode{});
    SetClock(day, c.start_hour, c.start_minute);
    Protocol_character::StartBattle(kWarStage, 0, Named(kTemple, opponent));
    EXPECT_EQ(Outcome(), c.start);
    SetClock(day, c.end_hour, c.end_minute);
    // The comma runs Stage() first, whose request brings the member's record up to date, and then
    // reads the points. Without it the score could be the one from before the clock moved.
    const int points = (Stage(), Member().astro_point);
    Protocol_character::EndBattle(kWarStage, 1, 0, "", Named(kTemple, opponent));
    EXPECT_EQ(Outcome(), c.end);
    Stage();
    EXPECT_EQ(Member().astro_point, points + (c.end == ErrorCode{} ? 5 : 0));
    ++day;
  }
}

/// The round is everyone's, by the server's calendar: a member whose clock was moved on a day hands out no rewards and
/// clears no points, for themselves or for the others.
TEST_F(GuildBattle, AMembersClockMovedOnADayNeitherEndsTheRoundNorClearsIt) {
  const int leader = Mine().my_character_info->id;
  Found();
  Protocol_gm::GMGuildBattlePointSet(kTemple, 500);
  ASSERT_EQ(Outcome(), ErrorCode{});
  const int traveller = Join("Traveller", Mine().my_character_info->guild_id, leader);
  // Each one's number of mails before the clock moves, so that an added reward would show.
  std::map<int, int> mails;
  for (const int who : {traveller, leader}) {
    server_.Enter(who);
    mails[who] = Mine().my_mail_info_arr.Count();
  }
  server_.Enter(traveller);
  Protocol_gm::GMTimeForward(24 * 60, 0);
  ASSERT_EQ(Outcome(), ErrorCode{});
  // The traveller goes first, as theirs is the request that could wrongly end the round; the
  // leader then shows whether it touched the others.
  for (const int who : {traveller, leader}) {
    server_.Enter(who);
    EXPECT_EQ(Stage(), 1) << who;
    EXPECT_EQ(Mine().dict_world_global_info.Get(kStageRecord)->expire_time, "2030-01-02 22:00:00") << who;
    EXPECT_EQ(GuildPoints(), 500) << who;
    EXPECT_EQ(Mine().my_mail_info_arr.Count(), mails[who]) << who << ": no reward handed out";
  }
}

/// A member's challenges are the round's: a day of their own that a moved clock began brings none back while the
/// server's round lasts, and the next round brings them all.
TEST_F(GuildBattle, AMembersClockMovedOnADayBringsNoChallengeBackWithinTheRound) {
  Found();
  const auto allowances = DailyRules::Allowances(PrototypeStorage::Instance(), kChallenges, 0);
  ASSERT_FALSE(allowances.empty());
  const int allowance = allowances.front()->num;
  // Writes the day's challenges as all used, which spares the test from fighting them.
  server_.Arrange([&](Player me) { me.One<character_daily_info>().guild_battle_count = allowance; });
  const int opponent = FirstOpponent();
  Protocol_guild::GuildBattleFight(kTemple, opponent);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);

  Protocol_gm::GMTimeForward(24 * 60, 0);  // The member's own day turns.
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().my_character_daily_info->guild_battle_count, allowance) << "the panel shows none left";
  // Tries both ways to fight, one opponent and ten at once, since each has to respect the round's
  // count.
  for (const int each : {opponent, 0}) {
    Protocol_guild::GuildBattleFight(kTemple, each);
    EXPECT_EQ(Outcome(), ErrorCode::NotAllowed) << each;
  }
  // Buying lowers the used count by one, so exactly one challenge is open and the single fight is
  // granted.
  Protocol_character::BuyDailyLimit(kBuyChallenges, 1);
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_guild::GuildBattleFight(kTemple, opponent);
  EXPECT_EQ(Outcome(), ErrorCode{}) << "a bought one counts";

  SetClock(3, 12);  // The server's day turns, and a new round is fought.
  Protocol_guild::GuildBattleGetInfo();
  ASSERT_EQ(Outcome(), ErrorCode{});
  // The new round clears the count altogether, including what the bought challenge left in it.
  EXPECT_EQ(Mine().my_character_daily_info->guild_battle_count, 0);
  Protocol_guild::GuildBattleFight(kTemple, FirstOpponent());
  EXPECT_EQ(Outcome(), ErrorCode{});
}

/// Refreshes choose whom the round's fights are against, so they are the round's too: a day of the member's that a
/// moved clock began brings no free refresh back and sells the next at the round's price.
TEST_F(GuildBattle, AMembersClockMovedOnADayBringsNoRefreshBackWithinTheRound) {
  Found();
  ASSERT_NE(FirstOpponent(), 0);
  const auto allowances = DailyRules::Allowances(PrototypeStorage::Instance(), kFreeRefreshes, 0);
  ASSERT_FALSE(allowances.empty());
  const int free = allowances.front()->num;
  // Runs one time more than there are free refreshes, so the last pass is a priced one and the
  // bought count stands at 1.
  for (int n = 0; n <= free; ++n) {
    Protocol_guild::GuildBattleRefresh(kTemple);
    ASSERT_EQ(Outcome(), ErrorCode{});
  }
  ASSERT_EQ(Mine().my_character_daily_buy_info->daily_buy_guild_battle_refresh_count, 1);

  Protocol_gm::GMTimeForward(24 * 60, 0);  // The member's own day turns.
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().my_character_daily_info->guild_battle_refresh_count, free) << "the panel shows none left";
  const int diamonds = Diamonds();
  Protocol_guild::GuildBattleRefresh(kTemple);
  ASSERT_EQ(Outcome(), ErrorCode{});
  // Still 10 diamonds, and counted as the second bought one: the member's new day neither reset
  // the price nor the count.
  EXPECT_EQ(Diamonds(), diamonds - 10);
  EXPECT_EQ(Mine().my_character_daily_buy_info->daily_buy_guild_battle_refresh_count, 2);

  SetClock(3, 12);  // The server's day turns: the new round draws afresh, and its free refreshes are back.
  ASSERT_NE(FirstOpponent(), 0);
  // The draw just before is the new round's first and free in its own right, so this is the first
  // to use the refreshes that came back. The diamonds stay where the last priced one left them.
  Protocol_guild::GuildBattleRefresh(kTemple);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Diamonds(), diamonds - 10);
  EXPECT_EQ(Mine().my_character_daily_buy_info->daily_buy_guild_battle_refresh_count, 0);
}

/// The daily tasks of wins count the round's wins, so each is claimed once in the round: a day of the member's that a
/// moved clock began neither forgets the wins nor lets a task be claimed again, and the next round starts both afresh.
TEST_F(GuildBattle, ADailyWinsTaskIsClaimedOnceInTheRoundHoweverTheMembersClockMoves) {
  constexpr int kOneWin = 24001;
  Found();
  // Plays a whole won fight: grant, start and end. The opponent has to be on the current list and
  // not yet fought.
  const auto win = [&](int opponent) {
    Protocol_guild::GuildBattleFight(kTemple, opponent);
    ASSERT_EQ(Outcome(), ErrorCode{});
    Protocol_character::StartBattle(kWarStage, 0, Named(kTemple, opponent));
    ASSERT_EQ(Outcome(), ErrorCode{});
    Protocol_character::EndBattle(kWarStage, 1, 0, "", Named(kTemple, opponent));
    ASSERT_EQ(Outcome(), ErrorCode{});
  };
  const auto claim = [] {
    Protocol_activity::CompleteTask(kOneWin, ENUM_TASK_TYPE_GUILD_BATTLE_DAILY_TASK);
    return Outcome();
  };
  const auto claimed = [] { return static_cast<bool>(Mine().my_task_info_arr.Find(&task_info::task_id, kOneWin)); };
  win(FirstOpponent());
  ASSERT_EQ(claim(), ErrorCode{});
  // Taken after the first claim, so an equal amount later shows that the refused claim paid
  // nothing.
  const int gold = Mine().my_character_info->gold;

  Protocol_gm::GMTimeForward(24 * 60, 0);  // The member's own day turns.
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().my_character_daily_info->guild_battle_win_count, 1);
  EXPECT_TRUE(claimed()) << "the panel shows it claimed";
  // A second win is added after the member's day turns, so the refusal that follows can't be for
  // want of wins: the task is refused because it was claimed.
  win(Opponents()[1].id);
  EXPECT_EQ(claim(), ErrorCode::NotAllowed);
  EXPECT_EQ(Mine().my_character_info->gold, gold);

  SetClock(3, 12);  // The server's day turns, and a new round is fought.
  Protocol_guild::GuildBattleGetInfo();
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_FALSE(claimed());
  EXPECT_EQ(Mine().my_character_daily_info->guild_battle_win_count, 0);
  // The new round has new opponents, so one is drawn before the win, and the task then pays again.
  win(FirstOpponent());
  EXPECT_EQ(claim(), ErrorCode{});
  EXPECT_GT(Mine().my_character_info->gold, gold);
}

TEST_F(GuildBattle, ARoundEndsWithTheTemplesRewardsByMailAndTheNextStartsAfresh) {
  Found();
  const int mine = Mine().my_character_info->guild_id;
  // A temple where three others have more than the lucky points and the rest less, for the guild to be the lucky one.
  const int lucky = PrototypeStorage::Instance().s_guild_setting->guild_battle_lucky_reward_point;
  // Looks for a temple where three rivals are above the lucky points and none is level with them.
  // Given exactly that many points, the guild comes fourth without a tie. The player's own guild
  // counts as 0 in the search.
  int luckyTemple = 0;
  for (int temple = 1; temple <= GuildBattleRules::kTemples && luckyTemple == 0; ++temple) {
    if (temple == kTemple) continue;
    int above = 0, level = 0;
    for (const Ref<guild_battle_guild_info>& other : Mine().dict_guild_battle_guild_info) {
      const int points = other->id == mine ? 0 : *GuildBattleRules::TemplePoints(*other, temple);
      above += points > lucky;
      level += points == lucky;
    }
    if (above == 3 && level == 0) luckyTemple = temple;
  }
  ASSERT_NE(luckyTemple, 0);
  Protocol_gm::GMGuildBattlePointSet(kTemple, 100000);
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_gm::GMGuildBattlePointSet(luckyTemple, lucky);
  ASSERT_EQ(Outcome(), ErrorCode{});
  // The points above were set for the guild by a GM. A fought and won battle is needed as well,
  // because the reward for taking part looks at the member's own score.
  const int opponent = StartFirstFight();
  Protocol_character::EndBattle(kWarStage, 1, 0, "", Named(kTemple, opponent));
  ASSERT_EQ(Outcome(), ErrorCode{});
  const int join = PrototypeStorage::Instance().s_guild_setting->guild_battle_join_reward_point;
  ASSERT_GE(Member().astro_point, join);
  const int mailsBefore = Mine().my_mail_info_arr.Count();

  SetClock(2, 22);
  EXPECT_EQ(Stage(), 2);
  EXPECT_EQ(Mine().my_mail_info_arr.Count(), mailsBefore) << "counted, not yet handed out";
  // The rewards are due at 22:30. A request for mail is used here and not Stage(), to show that
  // the calendar doesn't depend on a battle request.
  SetClock(2, 22, 30);
  Protocol_utility::GetAllEmail(0, 20);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().dict_world_global_info.Get(kStageRecord)->value, 3) << "any request moves the calendar on";
  // Finds a mail by its attachment, which is the reward's text from the tables, so each reward can
  // be looked for by itself.
  const auto mailOf = [](const std::string& attachment) {
    return Mine().my_mail_info_arr.Find([&](const mail_info& mail) { return mail.attachment == attachment; });
  };
  const auto& temples = PrototypeStorage::Instance().dict_guild_battle_reward_config;
  const Ref<mail_info> first = mailOf(temples.Get(kTemple)->rank_award_1);
  ASSERT_TRUE(first);
  EXPECT_NE(first->content.find("place 1 at the " + temples.Get(kTemple)->name), std::string::npos) << first->content;
  const Ref<mail_info> drawn = mailOf(temples.Get(luckyTemple)->rank_award_lucky);
  ASSERT_TRUE(drawn);
  EXPECT_NE(drawn->content.find(temples.Get(luckyTemple)->name), std::string::npos);
  EXPECT_TRUE(mailOf(PrototypeStorage::Instance().s_guild_setting->guild_battle_join_reward));
  // Three mails: first place at temple 3, the lucky reward at the other temple, and the one for
  // taking part.
  EXPECT_EQ(Mine().my_mail_info_arr.Count(), mailsBefore + 3);
  Protocol_guild::GuildBattleGetLB(3);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().dict_lb_guild_battle_info.Get(kTemple * 10 + 1)->guild_id, mine) << "the ranking stands meanwhile";

  // The next game day makes a new round ready, with no points, scores or opponents, and opens it at ten.
  SetClock(3, 5);
  EXPECT_EQ(Stage(), 4);
  EXPECT_EQ(GuildPoints(), 0);
  EXPECT_EQ(Member().astro_point, 0);
  EXPECT_TRUE(Member().astro_targets_3.empty());
  Protocol_guild::GuildBattleRefresh(kTemple);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  SetClock(3, 10);
  EXPECT_EQ(Stage(), 1);
  EXPECT_EQ(Mine().dict_world_global_info.Get(kStageRecord)->expire_time, "2030-01-03 22:00:00");
  ASSERT_NE(FirstOpponent(), 0);
  Protocol_utility::GetAllEmail(0, 20);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().my_mail_info_arr.Count(), mailsBefore + 3) << "handed out once";

  // Days away: the calendar takes up where it is, handing out nothing for rounds that nobody fought.
  SetClock(9, 23);
  // It is past 22:30 on the ninth, so the stage is the one after the rewards, though no request
  // came in the days between.
  EXPECT_EQ(Stage(), 3);
  SetClock(10, 12);
  EXPECT_EQ(Stage(), 1);
  Protocol_utility::GetAllEmail(0, 20);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().my_mail_info_arr.Count(), mailsBefore + 3);
  // A stage that a GM sets lasts as the calendar has it; one set off stays off.
  SetStage(2);
  EXPECT_EQ(Mine().dict_world_global_info.Get(kStageRecord)->expire_time, "2030-01-10 22:30:00");
  // Stage 0 has no place in the daily calendar, so the next day's noon, which would otherwise open
  // the battle, leaves it at 0.
  SetStage(0);
  SetClock(11, 12);
  EXPECT_EQ(Stage(), 0);
}

TEST_F(GuildBattle, TheBattleShopSellsForPrestige) {
  // No guild is founded first, so the shop is open to a character without one. The refusal is for
  // the price alone, as 0 prestige is held.
  Protocol_character::ShopBuy(kBattleShopGood, 1);
  EXPECT_EQ(Outcome(), ErrorCode::NotEnough);
  server_.Arrange([](Player me) { me.Give(kPrestige, 100); });
  Protocol_character::ShopBuy(kBattleShopGood, 1);
  ASSERT_EQ(Outcome(), ErrorCode{});
  // The good costs 40 of the 100 prestige given.
  EXPECT_EQ(Mine().my_character_info->prestige_money, 60);
}

TEST_F(GuildBattle, APlacesRewardsGoOnceToWhoeverWasAMemberWhenTheScoresWereCountedAndNotToWhoJoinedAfter) {
  Found();
  const int leader = Mine().my_character_info->id;
  const int guild = Mine().my_character_info->guild_id;
  Protocol_gm::GMGuildBattlePointSet(kTemple, 100000);
  ASSERT_EQ(Outcome(), ErrorCode{});
  // The scores are counted at 22:00 and the rewards handed out at 22:30.
  enum Action { kJoin, kQuit };
  struct Step {
    const char* name;
    int hour, minute;
    Action action;
  };
  // In order of time, since the clock is set from each row. A name's first row creates the
  // character and joins it; later rows act on that same character.
  const Step steps[] = {{"Quitter", 21, 30, kJoin},  {"Leaver", 21, 40, kJoin},  {"Quitter", 21, 45, kQuit},
                        {"Rejoiner", 21, 59, kJoin}, {"Rejoiner", 22, 5, kQuit}, {"Rejoiner", 22, 10, kJoin},
                        {"Leaver", 22, 15, kQuit},   {"Quitter", 22, 29, kJoin}};
  // What counts is being a member at 22:00. Quitter left at 21:45 and came back at 22:29, so gets
  // none. Leaver was in until 22:15 and gets one. Rejoiner was in at 21:59, left at 22:05 and
  // returned at 22:10, and gets one and not two.
  const std::pair<std::string, int> mails[] = {{"Quitter", 0}, {"Leaver", 1}, {"Rejoiner", 1}};
  std::vector<std::pair<std::string, int>> characters;
  for (const Step& step : steps) {
    SetClock(2, step.hour, step.minute);
    const auto known = std::ranges::find(characters, std::string(step.name), &std::pair<std::string, int>::first);
    if (known == characters.end()) {
      characters.emplace_back(step.name, Join(step.name, guild, leader));
      continue;
    }
    server_.Enter(known->second);
    if (step.action == kQuit) {
      Protocol_guild::GuildQuit();
      EXPECT_EQ(Outcome(), ErrorCode{}) << step.name;
      continue;
    }
    // Reached by a return to the guild. It also enters the leader again, so after the last row,
    // which is a join, the leader sends the request that hands out the rewards.
    Apply(guild, leader);
  }
  SetClock(2, 22, 30);
  Protocol_utility::GetAllEmail(0, 20);
  ASSERT_EQ(Outcome(), ErrorCode{});
  ASSERT_EQ(Mine().dict_world_global_info.Get(kStageRecord)->value, 3);
  const std::string& reward = PrototypeStorage::Instance().dict_guild_battle_reward_config.Get(kTemple)->rank_award_1;
  // Counts the mails with the first-place reward for whoever is entered now. The mail is fetched
  // again on each call, because the client's list belongs to the entered character.
  const auto rewards = [&] {
    Protocol_utility::GetAllEmail(0, 20);
    EXPECT_EQ(Outcome(), ErrorCode{});
    return static_cast<int>(
        Mine().my_mail_info_arr.FindAll([&](const mail_info& mail) { return mail.attachment == reward; }).size());
  };
  EXPECT_EQ(rewards(), 1) << "the leader";
  for (const auto& [name, count] : mails) {
    server_.Enter(std::ranges::find(characters, name, &std::pair<std::string, int>::first)->second);
    EXPECT_EQ(rewards(), count) << name;
  }
}

/// Joining and the rewards' mails keep the server's calendar: one accepted before the scores were counted by a leader
/// whose clock was moved on a day is paid the guild's place, and the mails that the leader's request hands out are
/// dated when the server handed them out.
TEST_F(GuildBattle, AMovedClockNeitherPostDatesAJoinPastTheCountNorTheRewardsMails) {
  Found();
  const int leader = Mine().my_character_info->id;
  Protocol_gm::GMGuildBattlePointSet(kTemple, 100000);
  ASSERT_EQ(Outcome(), ErrorCode{});
  // The leader's own clock now reads a day later than the server's. A join dated by it would fall
  // after the count at 22:00, and the newcomer would get no reward.
  Protocol_gm::GMTimeForward(24 * 60, 0);
  ASSERT_EQ(Outcome(), ErrorCode{});
  SetClock(2, 21, 30);
  const int newcomer = Join("Newcomer", Mine().my_character_info->guild_id, leader);
  SetClock(2, 22, 30);
  Protocol_utility::GetAllEmail(0, 20);  // The leader's request hands the rewards out.
  ASSERT_EQ(Outcome(), ErrorCode{});
  ASSERT_EQ(Mine().dict_world_global_info.Get(kStageRecord)->value, 3);
  const std::string& reward = PrototypeStorage::Instance().dict_guild_battle_reward_config.Get(kTemple)->rank_award_1;
  for (const int who : {leader, newcomer}) {
    server_.Enter(who);
    Protocol_utility::GetAllEmail(0, 20);
    ASSERT_EQ(Outcome(), ErrorCode{});
    const Ref<mail_info> mail =
        Mine().my_mail_info_arr.Find([&](const mail_info& row) { return row.attachment == reward; });
    ASSERT_TRUE(mail) << who;
    // The server's time of handing out, on the second. By the leader's moved clock it would be the
    // third.
    EXPECT_EQ(mail->date, "2030-01-02 22:30") << who;
  }
}

TEST_F(GuildBattle, ADeletedOpponentLeavesTheCardsAndAFightGrantedAgainstThemStillCounts) {
  Found();
  const int leader = Mine().my_character_info->id;
  const int goes = server_.CreateCharacter("Wayfarer");
  server_.Enter(goes);
  // Given the same level and diamonds as the fixture's character, so that they can found a guild
  // and be fought as a member of another one.
  server_.Arrange([](Player me) {
    me.SetLevel(kBattleLevel);
    me.Give(ENUM_CONDITION_DIAMOND, 2000);
  });
  Protocol_guild::GuildCreate("Wayfarers", "");
  ASSERT_EQ(Outcome(), ErrorCode{});
  server_.Enter(leader);
  const int stays = FirstOpponent();
  ASSERT_NE(stays, 0);
  // Puts the list in by hand, with the one who will be deleted first and a drawn opponent second,
  // so the test doesn't depend on whom the draw picks.
  server_.Arrange([&](Player me) {
    me.One<guild_battle_member_info>().astro_targets_3 = "(" + ToText(goes) + ",0)&(" + ToText(stays) + ",0)";
  });
  Protocol_guild::GuildBattleFight(kTemple, goes);
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_character::StartBattle(kWarStage, 0, Named(kTemple, goes));
  ASSERT_EQ(Outcome(), ErrorCode{});

  // They leave their guild, which goes with them, and then the game.
  server_.Enter(goes);
  Protocol_guild::GuildDismiss();
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_login::DeleteCharacter(DataManager::my_account_token(), goes);
  ASSERT_EQ(Outcome(), ErrorCode{});

  server_.Enter(leader);
  Protocol_guild::GuildBattleGetInfo();
  ASSERT_EQ(Outcome(), ErrorCode{});
  ASSERT_EQ(Opponents().size(), 1u) << Member().astro_targets_3;
  // The deleted opponent's card is gone from the list and the other one is kept.
  EXPECT_EQ(Opponents().front().id, stays);
  // The fight was fought: it counts, and is logged on the player's side alone.
  Protocol_character::EndBattle(kWarStage, 1, 0, "", Named(kTemple, goes));
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Member().astro_point, 5);
  EXPECT_EQ(Mine().my_guild_battle_log_info_arr.Count(), 1);
  // Starts at -1, so that a 0 can only be the count read on the server.
  std::int64_t kept = -1;
  server_->Edit(
      [&](server::Request& request) { kept = request.Character(goes).Rows<guild_battle_log_info>().Count(); });
  EXPECT_EQ(kept, 0) << "nothing is kept for one who is gone";
  // The deleted character can't be fought again, although the fight granted earlier was still
  // counted.
  Protocol_guild::GuildBattleFight(kTemple, goes);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
}

TEST_F(GuildBattle, AMemberWhoLeftAndWasDeletedBeforeTheRewardsIsMailedNothing) {
  Found();
  const int leader = Mine().my_character_info->id;
  const int guild = Mine().my_character_info->guild_id;
  Protocol_gm::GMGuildBattlePointSet(kTemple, 100000);
  ASSERT_EQ(Outcome(), ErrorCode{});
  SetClock(2, 21);
  const int goes = Join("Wayfarer", guild, leader);
  // Ten minutes after the count, so the quitting member is still owed the guild's place. The
  // character is then deleted before the rewards go out at 22:30.
  SetClock(2, 22, 10);
  server_.Enter(goes);
  Protocol_guild::GuildQuit();
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_login::DeleteCharacter(DataManager::my_account_token(), goes);
  ASSERT_EQ(Outcome(), ErrorCode{});
  server_.Enter(leader);
  SetClock(2, 22, 30);
  // The leader's request hands out the rewards, with the deleted character among those who were
  // members at the count. It must succeed all the same and reach stage 3.
  Protocol_utility::GetAllEmail(0, 20);
  ASSERT_EQ(Outcome(), ErrorCode{});
  ASSERT_EQ(Mine().dict_world_global_info.Get(kStageRecord)->value, 3);
  std::int64_t kept = -1;
  server_->Edit([&](server::Request& request) { kept = request.Character(goes).Rows<mail_info>().Count(); });
  EXPECT_EQ(kept, 0) << "nothing is kept for one who is gone";
}
}  // namespace
}  // namespace tavu
