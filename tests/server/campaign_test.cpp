#include <gtest/gtest.h>

#include <algorithm>

#include "data/data_storage.h"
#include "engine/core/date_time.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "protocol/requests.h"
#include "tests/support/engine/frames.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::ErrorCode;
using server::Player;

/// The first life's stage of that number: fifty to a chapter.
constexpr int Stage(int number) { return number <= 50 ? 101000 + number : 102000 + number - 50; }
/// The same of the second life.
constexpr int RebornStage(int number) { return Stage(number) + 100000; }

DataStorage& Mine() { return DataStorage::Instance(); }
ErrorCode Outcome() { return static_cast<ErrorCode>(AwaitReplies()); }
int Progress() { return Mine().my_character_info->progress; }
int Gold() { return Mine().my_character_info->gold; }

ErrorCode WinBoss(int number) {
  Protocol_character::EndBattle(Stage(number), 1, 0, "", "isBoss");
  return Outcome();
}

void StandOn(int number) {
  Protocol_gm::GMJumpStage(Stage(number));
  ASSERT_EQ(Outcome(), ErrorCode{});
}

class Campaign : public testing::Test {
 protected:
  void SetUp() override { server_.EnterNewCharacter(); }
  LiveServer server_;
};

TEST_F(Campaign, ABossWinIsPaidOnlyFromTheCurrentStageToItsSegmentsBoss) {
  struct Case {
    int standing;
    int boss;
    bool paid;
  };
  for (const auto [standing, boss, paid] : {Case{1, 100, false},
                                            {1, 6, false},
                                            {1, 5, true},
                                            {1, 1, true},
                                            {10, 10, true},
                                            {10, 11, false},
                                            {11, 15, true},
                                            {11, 16, false},
                                            {11, 10, false},
                                            {99, 100, true}}) {
    StandOn(standing);
    const int gold = Gold();
    EXPECT_EQ(WinBoss(boss), paid ? ErrorCode{} : ErrorCode::NotAllowed) << standing << " " << boss;
    EXPECT_EQ(Gold() > gold, paid) << standing << " " << boss;
    // The last stage of the life has none after it.
    EXPECT_EQ(Progress(), paid ? std::min(boss + 1, 100) : standing) << standing << " " << boss;
  }
}

TEST_F(Campaign, ABossIsPaidOnceAndThenOnlyBySweepsHoweverItIsReported) {
  EXPECT_EQ(server_.SendAtOnce(20, "EndBattle", {ToText(Stage(5)), "1", "0", "", "isBoss"}), 1);
  server_.Arrange([](Player me) { me.Info().progress = 3; });  // Back behind the fallen boss.
  ASSERT_EQ(Mine().my_character_statistic_info->stage_progress, 6);
  // Fallen bosses fought again pay nothing, but lead on, as far as the furthest stage reached and no further.
  const int gold = Gold();
  EXPECT_EQ(WinBoss(3), ErrorCode{});
  EXPECT_EQ(Progress(), 4);
  EXPECT_EQ(WinBoss(5), ErrorCode{});
  EXPECT_EQ(Progress(), 6);
  EXPECT_EQ(Gold(), gold);
  EXPECT_EQ(Mine().my_character_statistic_info->stage_progress, 6);
  EXPECT_EQ(WinBoss(5), ErrorCode::NotAllowed);

  // The life's last, once reached, is fallen whatever stage the player goes back to.
  StandOn(99);
  ASSERT_EQ(WinBoss(100), ErrorCode{});
  EXPECT_EQ(WinBoss(100), ErrorCode::NotAllowed);
  server_.Arrange([](Player me) { me.Info().progress = 98; });
  const int gold_at_last = Gold();
  EXPECT_EQ(WinBoss(100), ErrorCode{});
  EXPECT_EQ(Gold(), gold_at_last);
  EXPECT_EQ(Progress(), 100);
}

// The campaign sends no start, so group wins are paid only as fast as monsters come: one is placed at least 0.2 s
// after another, and a win needs one placed since the last. Three may come at once.
TEST_F(Campaign, GroupWinsArePaidNoFasterThanMonstersCome) {
  const std::vector<std::string> group{ToText(Stage(1)), "1", "0", "", ""};
  EXPECT_EQ(server_.SendAtOnce(200, "EndBattle", group), 3);
  for (int win = 0; win < 5; ++win) {
    StepSeconds(0.2f);
    Protocol_character::EndBattle(Stage(1), 1, 0, "", "");
    EXPECT_EQ(Outcome(), ErrorCode{}) << win;
  }
  StepSeconds(1);
  EXPECT_EQ(server_.SendAtOnce(20, "EndBattle", group), 3);

  // A refused win changes nothing; a loss or a boss win is not paced.
  server_.Arrange([](Player me) { me.Info().gold = 0; });
  Protocol_character::EndBattle(Stage(1), 1, 0, "", "");
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  EXPECT_EQ(Gold(), 0);
  Protocol_character::EndBattle(Stage(1), 0, 0, "", "");
  EXPECT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(WinBoss(1), ErrorCode{});
}

ErrorCode Bless() {
  Protocol_character::StageBuffActive();
  return Outcome();
}
int Blessing() { return Mine().my_character_info->stage_buff; }
void EndGroup(int number, int result) {
  StepSeconds(0.2f);
  Protocol_character::EndBattle(Stage(number), result, 0, "", "");
  ASSERT_EQ(Outcome(), ErrorCode{});
}

// The client's kills since the quest began come in waves: each of a level's waves but its last ends in a reported
// battle, and a level's first wave comes after its opening of over 4 s. And every monster but those of the wave under
// way at the start was placed since, each 0.2 s after the last. Stage 1 asks for 10 kills in waves of 2 or 3, stages 5
// and 12 for 10 and 15 in waves of 3 to 5.
TEST_F(Campaign, TheStageBlessingIsRolledOnlyOnceItsMonstersMayHaveFallen) {
  // A new character has fought no level before its first opening.
  EXPECT_EQ(Bless(), ErrorCode::NotAllowed);
  StepSeconds(10);
  EXPECT_EQ(Bless(), ErrorCode::NotAllowed);
  StepSeconds(7);
  EXPECT_EQ(Bless(), ErrorCode{});
  EXPECT_GT(Blessing(), 0);

  // From a reset, one level is under way; a group left unfinished for another mode's fight ends in no battle, and
  // each one left takes an opening to come back from.
  struct Case {
    int stage;
    std::vector<int> battles;  // The stages of the battles ended since the reset, each 0.2 s after the last.
    float seconds;             // Then.
    bool granted;
  };
  for (const auto& [stage, battles, seconds, granted] : {Case{1, {}, 0, false},
                                                         {1, {1}, 0, false},
                                                         {1, {1, 1}, 0, false},
                                                         // Seven monsters placed since the three under way.
                                                         {1, {1, 1, 1}, 0, false},
                                                         {1, {1, 1, 1}, 0.4f, false},
                                                         {1, {1, 1, 1}, 0.6f, true},
                                                         {1, {}, 4, false},
                                                         {1, {1}, 4, false},
                                                         {1, {1}, 8.5f, true},
                                                         {1, {}, 8.5f, false},
                                                         {1, {}, 12.5f, true},
                                                         // A defeat on stage 5 keeps its kills for stage 1.
                                                         {1, {5}, 4, true},
                                                         {12, {12}, 0, false},
                                                         {12, {12}, 4, true},
                                                         {12, {12, 12}, 1.2f, false},
                                                         {12, {12, 12}, 1.6f, true}}) {
    StandOn(stage);
    // Gone back from a further stage, where a defeat may have come.
    server_.Arrange([](Player me) { me.One<character_statistic_info>().stage_progress = 12; });
    Protocol_character::StageBuffReset();
    ASSERT_EQ(Outcome(), ErrorCode{});
    for (const int battle : battles) EndGroup(battle, battle == stage ? 1 : 0);
    StepSeconds(seconds);
    EXPECT_EQ(Bless(), granted ? ErrorCode{} : ErrorCode::NotAllowed)
        << stage << " " << battles.size() << " " << seconds;
    EXPECT_EQ(Blessing() > 0, granted) << stage << " " << battles.size() << " " << seconds;
  }
}

// A blessing given up is rolled again no sooner than the stage's monsters can be placed and felled: the three wins
// that the pace lets come at once fell no more than they placed.
TEST_F(Campaign, AForgedRerollWaitsForTheMonstersToBePlaced) {
  StepSeconds(20);
  const std::vector<std::string> group{ToText(Stage(1)), "1", "0", "", ""};
  for (int reroll = 0; reroll < 3; ++reroll) {
    Protocol_character::StageBuffReset();
    ASSERT_EQ(Outcome(), ErrorCode{});
    ASSERT_EQ(server_.SendAtOnce(20, "EndBattle", group), 3);
    server_.Arrange([](Player) {});
    EXPECT_EQ(Bless(), ErrorCode::NotAllowed) << reroll;
    // The three under way at the reset and the seven placed since, the first at once: 1.2 s.
    StepSeconds(1);
    EXPECT_EQ(Bless(), ErrorCode::NotAllowed) << reroll;
    StepSeconds(0.2f);
    EXPECT_EQ(Bless(), ErrorCode{}) << reroll;
    EXPECT_GT(Blessing(), 0);
  }
  // A step to another stage reached, whose blessing is not yet rolled, rolls one again no sooner.
  server_.Arrange([](Player me) { me.One<character_statistic_info>().stage_progress = 2; });
  ASSERT_EQ(server_.SendAtOnce(20, "EndBattle", {ToText(Stage(2)), "1", "0", "", ""}), 3);
  server_.Arrange([](Player) {});
  ASSERT_EQ(Mine().my_character_info->stage, Stage(2));
  EXPECT_EQ(Bless(), ErrorCode::NotAllowed);
  StepSeconds(1.2f);
  EXPECT_EQ(Bless(), ErrorCode{});
}

// Asked again on the stage of the last roll, as a retry, by a client started anew or by one that rerolls, it answers
// the blessing rolled; the count goes on through a sign-in, as the client's does.
TEST_F(Campaign, TheStageBlessingIsRolledOnceAVisit) {
  StandOn(1);
  StepSeconds(1);
  EndGroup(1, 1);
  EndGroup(1, 0);
  EndGroup(1, 1);
  ASSERT_EQ(Bless(), ErrorCode::NotAllowed);
  EndGroup(1, 1);
  ASSERT_EQ(Bless(), ErrorCode{});
  const int rolled = Blessing();
  EXPECT_GT(rolled, 0);
  for (int again = 0; again < 20; ++again) {
    EXPECT_EQ(Bless(), ErrorCode{});
    EXPECT_EQ(Blessing(), rolled);
  }
  EXPECT_EQ(server_.SendAtOnce(20, "StageBuffActive", {}), 20);
  server_.Arrange([](Player) {});
  EXPECT_EQ(Bless(), ErrorCode{});
  EXPECT_EQ(Blessing(), rolled);

  Protocol_character::StageBuffReset();
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Bless(), ErrorCode::NotAllowed);
  StepSeconds(0.6f);
  EndGroup(1, 1);
  server_.Arrange([](Player) {});
  EndGroup(1, 1);
  EXPECT_EQ(Bless(), ErrorCode::NotAllowed);
  EndGroup(1, 1);
  EXPECT_EQ(Bless(), ErrorCode{});

  // Another stage's blessing wants its own battles since the last; a boss that takes the blessing starts over.
  StandOn(12);
  StepSeconds(2);
  EndGroup(12, 1);
  EXPECT_EQ(Bless(), ErrorCode::NotAllowed);
  EndGroup(12, 0);
  ASSERT_EQ(Bless(), ErrorCode{});
  EXPECT_EQ(WinBoss(12), ErrorCode{});
  StandOn(12);
  EXPECT_EQ(Bless(), ErrorCode::NotAllowed);
}

// A boss won leads to a new stage, where the client counts its kills from nothing, blessed or not: the battles of the
// stage left, never asked a blessing for, earn none there, whether the boss pays or has fallen before.
TEST_F(Campaign, ABossWonStartsTheBlessingOfTheStageItLeadsTo) {
  for (const bool fallen : {false, true}) {
    server_.Arrange([](Player me) {
      me.Info().stage = Stage(1);
      me.Info().progress = 1;
    });
    Protocol_character::StageBuffReset();
    ASSERT_EQ(Outcome(), ErrorCode{});
    for (int group = 0; group < 3; ++group) EndGroup(1, 1);
    const int gold = Gold();
    // The fallen boss's win, sent twenty times at once, leads on once.
    if (fallen) {
      ASSERT_EQ(server_.SendAtOnce(20, "EndBattle", {ToText(Stage(1)), "1", "0", "", "isBoss"}), 1);
      server_.Arrange([](Player) {});
    } else {
      ASSERT_EQ(WinBoss(1), ErrorCode{});
    }
    ASSERT_EQ(Progress(), 2);
    EXPECT_EQ(Gold() == gold, fallen);
    EXPECT_EQ(Bless(), ErrorCode::NotAllowed) << fallen;
    EXPECT_EQ(Blessing(), 0) << fallen;
    // The new stage's own battles earn it.
    StepSeconds(0.6f);
    for (int group = 0; group < 3; ++group) EndGroup(2, 1);
    EXPECT_EQ(Bless(), ErrorCode{}) << fallen;
  }

  // The life's last leads nowhere further, yet a player gone back whom its boss leads onto it counts from nothing:
  // six groups of stage 98 would earn the blessing of its chapter's last stages, which asks for 30 kills.
  StandOn(99);
  ASSERT_EQ(WinBoss(100), ErrorCode{});
  server_.Arrange([](Player me) {
    me.Info().stage = Stage(98);
    me.Info().progress = 98;
  });
  Protocol_character::StageBuffReset();
  ASSERT_EQ(Outcome(), ErrorCode{});
  for (int group = 0; group < 6; ++group) EndGroup(98, 1);
  ASSERT_EQ(WinBoss(100), ErrorCode{});
  ASSERT_EQ(Progress(), 100);
  EXPECT_EQ(Bless(), ErrorCode::NotAllowed);
  EXPECT_EQ(Blessing(), 0);
}

// The client loses a fight only on a stage reached, or to a boss that the stage panel offers, whose stage's waves it
// hasn't fought: a loss reported elsewhere would lift the blessing's bound with a larger stage's waves.
TEST_F(Campaign, AFightIsLostOnlyWhereItMayBeFought) {
  Protocol_character::StageBuffReset();
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_character::EndBattle(Stage(100), 0, 0, "", "");
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  EXPECT_EQ(Bless(), ErrorCode::NotAllowed);
  Protocol_character::EndBattle(Stage(5), 0, 0, "", "isBoss");
  EXPECT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Bless(), ErrorCode::NotAllowed);
  EXPECT_EQ(Blessing(), 0);
}

// A new character's first opening is counted from its making to the millisecond, not from the second that its record
// keeps: made late in a second, the character's fourth opening is not yet over 16.5 s after that second began.
TEST(CampaignBlessing, ANewCharactersOpeningsCountFromItsMaking) {
  LiveServer server;
  server.Synchronise();
  server.CreateGuest();
  ASSERT_TRUE(StepUntil([] { return Time::LocalNow().Millisecond() >= 900; }, 2));
  server.Enter(server.CreateCharacter("Tester"));
  const DateTime second = DateTime::Parse(Mine().my_character_info->create_time);
  ASSERT_LT(Time::LocalNow() - second, TimeSpan::FromSeconds(2));
  ASSERT_TRUE(StepUntil([&] { return Time::LocalNow() - second >= TimeSpan::FromSeconds(16.5); }, 20));
  EXPECT_EQ(Bless(), ErrorCode::NotAllowed);
  StepSeconds(1);
  EXPECT_EQ(Bless(), ErrorCode{});
}

TEST_F(Campaign, ARebirthStartsTheNewLifesCampaignOnItsFirstStage) {
  StandOn(12);
  for (int group = 0; group < 4; ++group) EndGroup(12, 1);
  server_.Arrange([](Player me) {
    me.SetLevel(80);
    me.Info().profession = 104;  // The warrior's last of the first life.
    me.Info().stage_buff = 901;
  });
  Protocol_character::Reborn(1);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().my_character_info->stage, RebornStage(1));
  EXPECT_EQ(Progress(), 1);
  EXPECT_EQ(Mine().my_character_statistic_info->stage_progress, 1);
  EXPECT_EQ(Mine().my_character_info->stage_buff, 0);
  // The client counts its kills on the new life's first stage from nothing: the old life's groups earn nothing there.
  EXPECT_EQ(Bless(), ErrorCode::NotAllowed);
  EXPECT_EQ(Mine().my_character_info->stage_buff, 0);

  // The old life's stages are closed to it; the new life's first boss has not fallen.
  EXPECT_EQ(WinBoss(12), ErrorCode::NotAllowed);
  Protocol_character::EndBattle(RebornStage(5), 1, 0, "", "isBoss");
  EXPECT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Progress(), 6);
}

}  // namespace
}  // namespace tavu
