/*
 * Plays the campaign to check the hero's spoken lines and the cutscene around a boss fight. Both
 * tests write their own config values, listen on ModeViews for what the game would show, and then
 * drive the game by hits, triggers and stepped time.
 */
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "game/character/player.h"
#include "game/modes/conversation_manager.h"
#include "game/modes/mode_views.h"
#include "game/modes/story/cut_scene_manager.h"
#include "game/modes/story/game_event_trigger.h"
#include "game/skills/cool_down.h"
#include "shell/game_debug.h"
#include "tests/support/game/campaign.h"
#include "tests/support/game/characters.h"

namespace tavu {
namespace {

using testing::ElementsAre;

class Story : public CampaignTest {
 protected:
  Story() { GameDebug::IsSpawnEnenmy = false; }
};

TEST_F(Story, AnExchangeLetsOnlyItsRepliesThrough) {
  Play();
  ConversationManager& lines = Hero().ConversationMgr();
  lines.Clear();
  // The cool-downs are reached through the class, not this hero's manager, so clearing the lines
  // alone would leave them standing.
  ConversationManager::CoolDowns().Clear();
  const auto add = [&](int id, int timing, int argument, int group, int weight) {
    balloon_config row;
    std::tie(row.id, row.timing, row.timing_arg, row.group, row.weight) = std::tie(id, timing, argument, group, weight);
    row.content = "...";
    row.rate = 2;
    lines.AddConversationByPrototype(row);
  };
  constexpr int kWhenHurt = 4, kAfterOwnLine = 10;
  add(1, kWhenHurt, 50, 7, 1);
  add(2, kAfterOwnLine, 1, 7, 1);
  add(3, kAfterOwnLine, 1, 0, 1000);
  std::vector<int> spoken;
  ModeViews::Instance().OnSpeak.Add([&](int id, Handle<SceneObject>) { spoken.push_back(id); });
  const auto hurt = [](float share) {
    Hit(Hero(), CurrentHealth(Hero()) * share);
    StepFrames(5);
  };

  hurt(0.1f);
  EXPECT_THAT(spoken, testing::IsEmpty());
  hurt(0.6f);
  hurt(0.1f);
  EXPECT_THAT(spoken, ElementsAre(1, 2));
  StepSeconds(7);
  hurt(0.1f);
  EXPECT_THAT(spoken, ElementsAre(1, 2, 1, 2));
}

TEST_F(Story, ACutscenePausesTheBossFightAndIsSeenOnce) {
  Play();
  const Ref<cutscene_config> row = *PrototypeStorage::Instance().dict_cutscene_config.begin();
  // The server pays a scene only once its stage has been reached.
  server_->Arrange([&](server::Player me) { me.One<character_statistic_info>().stage_progress = row->stage_progress; });
  // The row is shared with the storage, so these edits must come before Init for the manager to
  // take them up.
  row->begin_timing = 1;
  row->timing = 3;
  row->condition.clear();
  CutSceneManager& cutScenes = *CutSceneManager::Instance();
  cutScenes.Init();
  int openings = 0;
  Handle<ICutsceneTrigger> waiting;
  ModeViews::Instance().OnStartCutscene.Add([&](int id, Handle<ICutsceneTrigger>) { openings += id == row->id; });
  ModeViews::Instance().OnStartScenario.Add([&](int, Handle<ICutsceneTrigger> trigger) { waiting = trigger; });

  EXPECT_TRUE(cutScenes.HaveNewCutscene());
  Mode().TriggerOnLevelStartCutscene();
  Mode().FightBoss();
  StepSeconds(6);
  EXPECT_TRUE(Mode().GamePaused());
  EXPECT_FALSE(Mode().AIActive);
  // The test stands in for the view here: the fight stays paused until the trigger kept in waiting
  // is told that the scene is over.
  waiting->Module_Cutscene_Complete();
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_TRUE(StepUntil([] { return Mode().AIActive; }));

  cutScenes.Init();
  Mode().TriggerOnLevelStartCutscene();
  EXPECT_FALSE(cutScenes.HaveNewCutscene());
  EXPECT_EQ(openings, 1);
}

}  // namespace
}  // namespace tavu
