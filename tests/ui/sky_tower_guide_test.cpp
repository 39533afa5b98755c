/*
 * Plays the first floor of Sky Tower and checks when the guide's lesson may stop time. Two tests
 * wait for a monster to begin a cast, one then losing the floor, the other holding a dialog open
 * over it; the third starts from the fight already frozen. Time::Scale() tells the outcome: 0
 * while the lesson holds the fight, the game speed otherwise.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "game/character/monster.h"
#include "game/events.h"
#include "game/modes/game_mode_sky_tower.h"
#include "game/skills/behaviours/skill_behaviour.h"
#include "shell/notify_mgr.h"
#include "shell/time_scale.h"
#include "tests/support/game/modes.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/ui_hub.h"

namespace tavu {
namespace {

constexpr int kFirstFloor = 400001;

class SkyTowerGuideTest : public ModeTest {
 protected:
  void SetUp() override {
    StartUi();
    PlayFor(GameModeType::SkyTower);
  }
};

TEST_F(SkyTowerGuideTest, ABossCastThatOutlivesThePlayerFreezesNothing) {
  bool cast = false;
  // Added before Enter, so that no cast on the floor goes unheard. The caster check keeps the
  // hero's own casts from ending the wait.
  NotifyMgr::AddListener(Events::GameCharaBeginSing, [&](const SkillBehaviourArgs& args) {
    if (args.skillBehaviour && args.skillBehaviour->Caster().As<Monster>()) cast = true;
  });
  ASSERT_TRUE(Enter(GameModeType::SkyTower, kFirstFloor));
  ASSERT_TRUE(GameModeSkyTower::Instance().GuideInited());
  ASSERT_TRUE(StepUntil([&] { return cast; }, 60));
  // The lesson's hint comes half a second after the cast begins: too late for a floor that is lost.
  KillHero();
  ASSERT_TRUE(AwaitCampaign());
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_EQ(TimeScale::OverrideCount(), 0);
}

TEST_F(SkyTowerGuideTest, ABossCastUnderADialogWaitsForItToClose) {
  bool cast = false;
  NotifyMgr::AddListener(Events::GameCharaBeginSing, [&](const SkillBehaviourArgs& args) {
    if (args.skillBehaviour && args.skillBehaviour->Caster().As<Monster>()) cast = true;
  });
  ASSERT_TRUE(Enter(GameModeType::SkyTower, kFirstFloor));
  UIHub::LoadCheckDialog_Notify("?", UIHub::ConfirmButton());
  ASSERT_TRUE(UIHub::IsOpen(UIPanelType::DialogBG));
  ASSERT_TRUE(StepUntil([&] { return cast; }, 60));
  // The lesson would cover the dialog's buttons and point at a skill button under its dimmed screen.
  StepSeconds(1);
  // A second is twice the lesson's half-second delay, so a scale still at 1 means that the lesson
  // is held back, not merely still to come.
  EXPECT_EQ(Time::Scale(), 1);
  UIHub::CloseUI(UIPanelType::CheckDialog_Notify);
  EXPECT_TRUE(StepUntil([] { return Time::Scale() == 0; }, 2));
  EXPECT_TRUE(GameModeSkyTower::Instance().GuideInited());
}

TEST_F(SkyTowerGuideTest, ASpeedPressUnderTheLessonKeepsTheFightStillAndAppliesOnceASkillIsPressed) {
  ASSERT_TRUE(Enter(GameModeType::SkyTower, kFirstFloor));
  GameModeSkyTower& tower = GameModeSkyTower::Instance();
  ASSERT_EQ(tower.GetCurrentGameSpeed(), 1);
  ASSERT_TRUE(StepUntil([] { return Time::Scale() == 0; }, 60));
  tower.SetNextGameSpeed();
  StepFrames(3);
  EXPECT_EQ(Time::Scale(), 0);
  NotifyMgr::Broadcast(Events::UiClickSkillButton, 1);
  EXPECT_FALSE(tower.GuideInited());
  // The speed press made under the lesson was kept: the scale goes from 0 straight to 2, not back
  // to the 1 at which the fight began.
  EXPECT_EQ(Time::Scale(), 2);
}

}  // namespace
}  // namespace tavu
