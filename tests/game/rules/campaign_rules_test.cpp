/*
 * Checks the campaign rules on two sample chapters: the state of a stage, how far the map shows,
 * farming difficulty, chapters, cutscenes and boss skills. Tests that depend on progress call
 * StandOn to bind the current stage and the furthest one reached, and then ask the rules, which
 * read both for themselves. The two numbers differ when a player has gone back, and many cases
 * turn on which of them a rule uses. Stages form segments of five that end with a boss.
 */
#include <gtest/gtest.h>

#include "data/conditions/data_parser_helper.h"
#include "data/prototype_storage.h"
#include "engine/core/text.h"
#include "game/buffs/buff_container.h"
#include "game/rules/campaign/stage_rules.h"
#include "tests/support/data/stores.h"
#include "tests/support/game/entered_player.h"

namespace tavu {
namespace {

using namespace UIFeatureBattle;

/// The sample campaign: two chapters of 50 stages, the last at 100.
class CampaignRules : public testing::Test {
 protected:
  // Runs before each test on a new fixture. The highest stage has to be known because the rules
  // treat it differently: it counts as cleared as soon as it is reached.
  void SetUp() override {
    player_ = InstallLocalPlayer();
    AddTableRows("battle_setting", R"({"max_stage_level": 100})");
  }

  // The two numbers sit in different rows: current is the character's progress, reached the
  // stage_progress of its statistics. The tests keep reached at or above current, as the furthest
  // stage can't lie behind the present one.
  void StandOn(int current, int reached) {
    BindReply({{"character_info", FormatText(R"({{"id": 1, "progress": {0}}})", current)},
               {"character_statistic_info", FormatText(R"({{"id": 1, "stage_progress": {0}}})", reached)}});
  }

  // The dirty flag is cleared together with the value, so that the power set here is the one the
  // rules read.
  void SetPower(int power) {
    player_->BasePower = power;
    player_->PowerDirty = false;
  }

  Ref<Player> player_;
};

TEST_F(CampaignRules, ReadsTheStagesAroundTheCurrentOne) {
  struct Case {
    int current, reached, level;
    // In these cases 1 is the stage stood on, 2 one not reached yet and 0 one reached before.
    // Stage 100 gives 0 even while standing on it.
    int farm;
    bool challenge, bossInfo, cleared;
  };
  for (const Case& c : std::initializer_list<Case>{
           {0, 0, 1, 1, true, true, false},        // A new character stands on stage 1,
           {0, 0, 5, 2, true, true, false},        // and may challenge the first boss.
           {0, 0, 6, 2, false, false, false},      // The next segment is unknown yet.
           {10, 10, 10, 1, true, true, false},     // On a boss stage the segment ends there.
           {10, 10, 11, 2, false, false, false},   //
           {11, 11, 15, 2, true, true, false},     // One past it opens the next five.
           {11, 11, 10, 0, false, true, true},     // A cleared stage can be swept.
           {11, 11, 16, 2, false, false, false},   //
           {12, 30, 25, 0, false, true, true},     // Reached before: known, and sweepable.
           {12, 30, 30, 0, false, true, false},    // The furthest reached still has its boss, wherever one stands.
           {8, 15, 8, 1, true, true, true},        // Back behind it, the bosses passed have fallen,
           {8, 15, 10, 0, true, true, true},       // those of the current segment too.
           {100, 100, 100, 0, false, true, true},  // The last stage, once reached, is swept and never challenged.
           {99, 100, 100, 0, true, true, true},    //
       }) {
    StandOn(c.current, c.reached);
    SCOPED_TRACE(FormatText("current {0}, reached {1}, stage {2}", c.current, c.reached, c.level));
    EXPECT_EQ(GetFarmStatus(c.level), c.farm);
    // A challenge depends on the segment of the current stage: from 8 it is stages 6 to 10, even
    // when 15 has been reached. Boss information goes by the furthest stage instead, up to the end
    // of its segment, so with 12 and 30 stage 25 is known but can't be challenged.
    EXPECT_EQ(CanChallengeBoss(c.level), c.challenge);
    EXPECT_EQ(CheckStageCanShowBossInfo(c.level), c.bossInfo);
    EXPECT_EQ(IsStageCleared(c.level), c.cleared);
  }
}

TEST_F(CampaignRules, BoundsWhatTheMapShows) {
  struct Case {
    int current, reached, nextBigBoss, maxLook;
  };
  for (const Case& c : std::initializer_list<Case>{
           {0, 0, 20, 20}, {19, 19, 20, 20}, {20, 20, 20, 20}, {21, 21, 40, 40}, {40, 73, 40, 70}, {40, 75, 40, 75}}) {
    StandOn(c.current, c.reached);
    // The next big boss is the next multiple of 20 at or above the current stage: 20 stays 20, and
    // 21 gives 40.
    EXPECT_EQ(GetNextBigBossStageDisPlayLevel(), c.nextBigBoss) << c.current;
    // The map shows up to that big boss or up to the last boss stage reached, whichever is
    // further. With 40 and 73 the latter is 70, as 73 is rounded down to a multiple of 5.
    EXPECT_EQ(GetMaxCanLookStage(), c.maxLook) << c.current << " " << c.reached;
  }
  for (const auto& [id, boss, bigBoss] :
       {std::tuple(101000, false, false), {101015, true, false}, {102040, true, true}, {101003, false, false}}) {
    // The last three digits of the id decide: 015 is a boss, 040 is a multiple of 20 and so both,
    // and 000 is neither although it divides evenly.
    EXPECT_EQ(CheckIsBossStage(id), boss) << id;
    EXPECT_EQ(CheckIsBigBossStage(id), bigBoss) << id;
  }
}

TEST_F(CampaignRules, RatesTheStagesAheadByPower) {
  StandOn(10, 10);
  for (const auto& [power, level, status] :
       {std::tuple(12000, 12, 1), {10000, 12, 2}, {11250, 12, 1}, {8000, 12, 3}, {1, 9, 0}, {1, 10, 3}}) {
    SetPower(power);
    // Against 9000, a power of 11250 is 1.25 times as much and rates 1, 10000 is about 1.11 times
    // and rates 2, and 8000 falls short and rates 3. Stage 9 lies behind the current one and gives
    // 0 even with a power of 1, while stage 10 itself is still rated.
    EXPECT_EQ(GetFarmDificultyStatus(level, 9000), status) << power << " " << level;
  }
}

TEST_F(CampaignRules, ListsTheChaptersPoints) {
  StandOn(0, 0);
  EXPECT_EQ(GetChapterStartProgressNumByChapterId(1), 1);
  EXPECT_EQ(GetChapterStartProgressNumByChapterId(2), 51);
  EXPECT_EQ(GetOneChapterAllStageCountByChapterId(2), 50);
  EXPECT_EQ(GetOneChapterAllStageCountByChapterId(3), 0);
  const auto levels = [](int chapter) {
    std::vector<int> points;
    for (const auto& row : GetChapterCanLockStageByChapterId(chapter)) points.push_back(row->progress);
    return points;
  };
  // A chapter's points are its first stage and its bosses, cut off where the map ends. That is 20
  // for a new character, so chapter 2, which starts at 51, has none yet.
  EXPECT_EQ(levels(1), (std::vector{1, 5, 10, 15, 20}));
  EXPECT_EQ(levels(2), std::vector<int>{});
  StandOn(60, 60);
  EXPECT_EQ(levels(2), (std::vector{51, 55, 60}));
  EXPECT_EQ(GetCurrentStageConfig()->progress, 60);
  EXPECT_EQ(GetChapterIdByDisplayLevel(60), 2);
  EXPECT_EQ(GetChapterIdByDisplayLevel(101), 0);
  StandOn(0, 0);
  // Progress 0 has no stage of its own and is read as stage 1.
  EXPECT_EQ(GetCurrentStageConfig()->progress, 1);
}

TEST_F(CampaignRules, OpensChaptersUpToTheReachedOne) {
  for (const auto& [reached, chapter] : {std::pair(0, 1),
                                         {49, 1},
                                         {50, 2},
                                         {99, 2},
                                         // Nothing follows the last stage: its own chapter stays open.
                                         {100, 2}}) {
    // Reaching the last stage of a chapter is enough to open the next: 49 gives chapter 1 and 50
    // already gives chapter 2.
    StandOn(reached, reached);
    EXPECT_EQ(GetUnLockedMaxChapterIndex(), chapter) << reached;
  }
}

TEST_F(CampaignRules, NamesChapters) {
  EXPECT_EQ(GetChapterImgStr(3), "Icon_Island_Map_Chapter_003");
  // Chapters 0 and 6 fall back to the image and title of chapter 1.
  for (const int other : {0, 1, 6}) {
    EXPECT_EQ(GetChapterImgStr(other), "Icon_Island_Map_Chapter_001");
    EXPECT_EQ(GetChapterTitleStr(other), DataParserHelper::getMessage(13107));
  }
  EXPECT_EQ(GetChapterTitleStr(4), DataParserHelper::getMessage(13166));
  EXPECT_NE(GetChapterTitleStr(2), GetChapterTitleStr(1));
  EXPECT_EQ(PrototypeStorage::Instance().dict_stage_config.Get(GetStageConfigIdByTypeEnum(1))->type_enum, 1);
  // An unknown type gives 0 instead of a config id, so check for it before looking up a row.
  EXPECT_EQ(GetStageConfigIdByTypeEnum(9999), 0);
}

TEST_F(CampaignRules, WritesTheTimeAway) {
  for (const auto& [seconds, text] : {std::pair(0, "0s"),
                                      {59, "59s"},
                                      {60, "1m 0s"},
                                      {3661, "1h 1m 1s"},
                                      {86400, "1d 0h 0m 0s"},
                                      {90061, "1d 1h 1m 1s"}}) {
    // Leading units that are zero are left out, but below the first one shown all are written,
    // hence 1d 0h 0m 0s. 90061 is 86400 + 3600 + 60 + 1. The text is joined with no-break spaces,
    // which are replaced here to keep the expected strings readable.
    EXPECT_EQ(Replace(GetOfflineTimeStr(seconds), "\u00A0", " "), text) << seconds;
  }
}

TEST_F(CampaignRules, PlaysAStagesCutsceneOnlyOnceAndOnlyWithTheBuff) {
  AddTableRows("cutscene_config", R"([{"id": 77, "stage_progress": 3, "begin_timing": 2},
                                      {"id": 78, "stage_progress": 3, "begin_timing": 1}])");
  StandOn(2, 2);
  // Both rows belong to stage 3. The one with begin_timing 1 is chosen although the other comes
  // first in the table.
  EXPECT_EQ(GetStageCutSceneId(3), 78);
  EXPECT_FALSE(HasStageCutScene(3));
  // The buff is the one thing that changes between the two checks of stage 3, so the test stops
  // here if it can't be added.
  ASSERT_TRUE(player_->Buffs().AddBuff(kChallengeAheadBuff));
  EXPECT_TRUE(HasStageCutScene(3));
  EXPECT_FALSE(HasStageCutScene(4));
  EXPECT_FALSE(HasStageCutScene(8));  // Beyond the segment.
  // A cutscene_info record marks 78 as played, which outweighs the buff that is still active.
  BindReply({{"cutscene_info", R"([{"id": 1, "character_id": 1, "cutscene_id": 78}])"}});
  EXPECT_FALSE(HasStageCutScene(3));
}

TEST_F(CampaignRules, ListsABossesSkillsInOrder) {
  AddTableRows("skill_config", R"([{"id": 12, "name": "Twelve"}, {"id": 13, "name": "Thirteen"}])");
  // The raw string needs its own delimiter because the skill lists contain a closing bracket
  // followed by a quote, which would end a plain one.
  AddTableRows("boss_config", R"~([{"id": 1, "skills": "(13),(12)"}, {"id": 2, "skills": ""},
                                   {"id": 3, "skills": "(12),,x,(99999),13"}])~");
  const auto names = [](int boss) {
    std::vector<std::string> names;
    for (const auto& skill : UIFeatureBoss::GetBossSkillListByBossInstanceId(boss)) names.push_back(skill->name);
    return names;
  };
  // The skills keep the order of the list, 13 before 12, and not that of their ids or table rows.
  EXPECT_EQ(names(1), (std::vector<std::string>{"Thirteen", "Twelve"}));
  EXPECT_TRUE(names(2).empty());
  EXPECT_TRUE(names(4).empty());
  // Entries that are empty, not a number or without a skill row are skipped, and 13 is accepted
  // without brackets.
  EXPECT_EQ(names(3), (std::vector<std::string>{"Twelve", "Thirteen"}));
  EXPECT_FALSE(UIFeatureBoss::GetBossConfigByBossInstanceId(4));
}

}  // namespace
}  // namespace tavu
