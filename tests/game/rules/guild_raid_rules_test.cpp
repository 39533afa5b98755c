/*
 * Checks the rules for guild raids: chapter names, stages and progress, the difficulty shown for a
 * stage, tasks, and whether a time has passed. The fixture adds stage tables and keeps the player,
 * whose power the difficulty test sets directly. Progress and task state come from bound replies,
 * so the tests ask once before binding to see the empty answer and again after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "data/wire/task_type.h"
#include "engine/core/text.h"
#include "game/rules/guild/guild_raid_rules.h"
#include "shell/time_manager.h"
#include "tests/support/data/stores.h"
#include "tests/support/game/entered_player.h"

namespace tavu {
namespace {

using namespace UIFeatureGuild;

class GuildRaidRules : public testing::Test {
 protected:
  void SetUp() override {
    player_ = InstallLocalPlayer();
    AddTableRows("guild_setting", R"({"guild_stage_total_point": 100})");
    // Chapter 41 is listed out of id order on purpose, so that a list in table order would fail.
    AddTableRows("guild_stage_config", R"([{"id": 9412, "chapter": 41}, {"id": 9411, "chapter": 41},
        {"id": 9421, "chapter": 42}, {"id": 9422, "chapter": 42}])");
  }

  // The number and the flag are set together, so that the difficulty rule reads the test's number
  // as the current power.
  void SetPower(int power) {
    player_->BasePower = power;
    player_->PowerDirty = false;
  }

  Ref<Player> player_;
};

TEST_F(GuildRaidRules, ChaptersHaveNamesStagesInIdOrderAndTheirShareOfThePoints) {
  // Valid chapters run from 1 to 6. The message ids of the first and last aren't evenly spaced, so
  // a name can't be found by adding the chapter to a base.
  for (const int chapter : {0, 7}) EXPECT_EQ(GetGuildCopyChapterName(chapter), "") << chapter;
  EXPECT_EQ(GetGuildCopyChapterName(1), DataParserHelper::getMessage(13054));
  EXPECT_EQ(GetGuildCopyChapterName(6), DataParserHelper::getMessage(13160));

  const auto stages = GetGuildCopyStage(41);
  ASSERT_EQ(stages.size(), 2u);
  EXPECT_EQ(stages[0]->id, 9411);
  EXPECT_EQ(stages[1]->id, 9412);
  EXPECT_TRUE(GetGuildCopyStage(43).empty());
  // A chapter without stages gives 0, so its empty total is never divided by.
  EXPECT_FLOAT_EQ(GetChapterProgress(43), 0);

  EXPECT_FLOAT_EQ(GetChapterProgress(41), 0);  // No stage opened yet.
  BindReply({{"character_info", R"({"id": 7, "guild_id": 100001})"},
             {"guild_stage_info", R"([{"guild_id": 100001, "stage_id": 9412, "stage_prgress": 100},
                 {"guild_id": 100001, "stage_id": 9421, "stage_prgress": 30}])"}});
  // The total is the number of stages times 100, and unopened stages count as zero: 100 of 200 is
  // 0.5 and 30 of 200 is 0.15.
  EXPECT_FLOAT_EQ(GetChapterProgress(41), 0.5f);
  EXPECT_FLOAT_EQ(GetChapterProgress(42), 0.15f);
  EXPECT_EQ(GetGuildCopyStageInfo(9421)->stage_prgress, 30);
  EXPECT_FALSE(GetGuildCopyStageInfo(9411));
}

TEST_F(GuildRaidRules, AStageIsEasyEvenOrHardByThePlayersPower) {
  AddTableRows("stage_config", R"([{"id": 9901, "power": 800}, {"id": 9902, "power": 801},
      {"id": 9903, "power": 1000}, {"id": 9904, "power": 1001}])");
  SetPower(1000);
  struct Case {
    int stage, step;
  };
  // With a power of 1000, a stage of 800 is still easy, 801 to 1000 is even, and 1001 is hard. A
  // stage missing from the table reads as easy. The second argument picks between two sets of
  // three messages.
  for (const Case c : {Case{9901, 0}, {9902, 1}, {9903, 1}, {9904, 2}, {9999, 0}}) {
    EXPECT_EQ(GetStagedictfficult(c.stage, 1), DataParserHelper::getMessage(3167 + c.step)) << c.stage;
    EXPECT_EQ(GetStagedictfficult(c.stage, 0), DataParserHelper::getMessage(4167 + c.step)) << c.stage;
  }
}

TEST_F(GuildRaidRules, TasksOfATypeKeepTableOrderAndCountAsDoneOnceClaimed) {
  AddTableRows("task_config", R"([{"id": 503, "type": 5, "condition_num": 80}, {"id": 501, "type": 5},
      {"id": 701, "type": 7}])");
  std::vector<int> ids;
  for (const Ref<task_config>& task : GetTaskList(ENUM_TASK_TYPE_GUILD_PRAY_PROGRESS)) {
    if (task->id == 501 || task->id == 503 || task->id == 701) ids.push_back(task->id);
  }
  EXPECT_EQ(ids, (std::vector<int>{503, 501}));
  EXPECT_FALSE(CheckTaskIsComplete(501));
  // The row alone marks the task as done, even with status 0; 503 has no row and stays open.
  BindReply(
      {{"character_info", R"({"id": 7})"}, {"task_info", R"([{"character_id": 7, "task_id": 501, "status": 0}])"}});
  EXPECT_TRUE(CheckTaskIsComplete(501));
  EXPECT_FALSE(CheckTaskIsComplete(503));
}

TEST_F(GuildRaidRules, ATimeIsOverOnlyOnceItHasPassed) {
  TimeManager::SyncServerTime("2024-05-02 12:00:00");
  EXPECT_FALSE(CheckTargetIsOverTime("2024-05-02 12:00:01"));
  EXPECT_TRUE(CheckTargetIsOverTime("2024-05-02 11:59:59"));
  // An empty time counts as already over, so a caller can't use it to mean no limit.
  EXPECT_TRUE(CheckTargetIsOverTime(""));
  // The clock is shared, so it is released here to keep this date from reaching later tests.
  TimeManager::ForgetServerTime();
}

}  // namespace
}  // namespace tavu
