#include <gmock/gmock.h>

#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "game/actors/actor_manager.h"
#include "game/ai/ai_normal.h"
#include "game/character/monster.h"
#include "game/character/player.h"
#include "game/modes/game_mode_sky_tower.h"
#include "game/skills/skill.h"
#include "game/skills/skill_collection.h"
#include "game/skills/skill_manager.h"
#include "shell/notify_mgr.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/characters.h"
#include "tests/support/game/modes.h"

namespace tavu {
namespace {

using testing::ElementsAre;

constexpr int kFirstFloor = 400001;
constexpr int kTowerLesson = 22;

MATCHER_P2(IsReport, stage, won, "") { return arg.stage_id == stage && arg.won == won; }

Monster& TowerBoss() { return *GameModeSkyTower::Instance().Boss(); }

void LearnTheTowerLesson(server::Player me) { me.Add<guide_info>().group = kTowerLesson; }

// The tower

class SkyTowerTest : public ModeTest {};

TEST_F(SkyTowerTest, AFloorIsOneBossFightAfterAShowAndItsWinIsReportedOnce) {
  Play(LearnTheTowerLesson);
  ASSERT_TRUE(Enter(GameModeType::SkyTower, kFirstFloor));
  ASSERT_TRUE(StepUntil([] { return GameModeSkyTower::Instance().IsFightBoss(); }));
  EXPECT_FALSE(GameModeSkyTower::Instance().AIActive);
  EXPECT_EQ(TowerBoss().BossId, kFirstFloor);
  StepSeconds(5.5f);
  EXPECT_FALSE(GameModeSkyTower::Instance().AIActive);
  ASSERT_TRUE(AwaitFight());

  KillHero();
  KillMonsters();
  ASSERT_TRUE(AwaitCampaign());
  EXPECT_THAT(Reports(StageKind::SkyTower), ElementsAre(IsReport(kFirstFloor, false)));
}

}  // namespace
}  // namespace tavu
