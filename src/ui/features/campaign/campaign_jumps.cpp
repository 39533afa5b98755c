/*
 * Maps the campaign's jump types to routes, each naming the panel to open and, where needed, its
 * unlock, menu page and parameters. The routes are built when a jump calls its function, not at
 * registration.
 */
#include "data/wire/system_unlock.h"
#include "ui/features/campaign/campaign_panels.h"
#include "ui/features/campaign/stages/level_info.h"
#include "ui/features/common/helpers/jump_routes.h"
#include "ui/features/common/helpers/jump_to.h"

namespace tavu::UIFeatureCommon {
namespace {

using Panel = UIPanelType;

// Stage 0 means no particular stage: 12 opens LevelInfo with 12 as its parameter, while 0 opens
// the stage map over the battle page.
JumpRoute ToStage(int stageLevel) {
  if (stageLevel != 0) return Over(Panel::LevelInfo, {{kStageLevelKey, stageLevel}});
  return {.page = UIEnum_MainMenu::Battle, .panel = Panel::PVEMain, .onTop = true};
}

JumpRoute ToTower(int floor) {
  JumpRoute route = InTown(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_TOWER, Panel::TowerMain);
  // Floor 0 passes no parameter, so the tower opens without a floor asked for.
  if (floor != 0) route.parameters = {{kJumpFloorKey, floor}};
  return route;
}

JumpRoute ToEliteStages(int) {
  return {.unlock = ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_ELITE_STAGE,
          .page = UIEnum_MainMenu::Major,
          .panel = Panel::EliteStageMapMain,
          .onTop = true};
}

}  // namespace
}  // namespace tavu::UIFeatureCommon

namespace tavu {

void RegisterCampaignJumps() {
  using namespace UIFeatureCommon;
  using Jump = UIEnum_JumpType;
  using Panel = UIPanelType;
  AddJumpRoute(Jump::Map_Pve, ToStage);
  AddJumpRoute(Jump::Map_Tower, ToTower);
  AddJumpRoute(Jump::MelthingCopy,
               [](int) { return InTown(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MELTING_STAGE, Panel::MelthingCopy); });
  AddJumpRoute(Jump::BattleQuickFight, [](int) {
    return JumpRoute{.unlock = ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_QUICK_BATTLE,
                     .page = UIEnum_MainMenu::Battle,
                     .panel = Panel::QuickBattle,
                     .onTop = true};
  });
  AddJumpRoute(Jump::Elite_Stage, ToEliteStages);
  // Both elite jump types share one route, which ignores the number passed.
  AddJumpRoute(Jump::Elite_StageStage, ToEliteStages);
}

}  // namespace tavu
