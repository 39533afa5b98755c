#include "game/modes/mode_switch.h"

#include "engine/core/log.h"
#include "game/actors/actor_manager.h"
#include "game/events.h"
#include "game/modes/battle_manager.h"
#include "game/modes/game_root.h"
#include "game/modes/stages/stage_manager.h"
#include "shell/notify_mgr.h"

namespace tavu::GameManager {

void EnterGame() {
  NotifyMgr::Broadcast(Events::GameMapLoading, true);
  ActorManager::Instance();
  GameRoot::Instance().BeginLogic();
}

bool FightOnItsWay() {
  const auto fight = [](GameModeType mode) {
    return mode != GameModeType::None && mode != GameModeType::Singleplay && mode != GameModeType::MazeAdventure;
  };
  return placeHeldFor || fight(GameRoot::NextModeType()) || (nextGameModeData && fight(nextGameModeData->modeType));
}

bool HoldPlaceFor(GameModeType mode) {
  if (FightOnItsWay()) return false;
  placeHeldFor = mode;
  return true;
}

void GiveUpPlace(GameModeType mode) {
  if (placeHeldFor == mode) placeHeldFor.reset();
}

bool SetNextGameMode(GameModeType gameMode, int stageId, int opponentId, std::string arg) {
  // The granted fight takes the place kept for it.
  GiveUpPlace(gameMode);
  // One mode waits at a time: a fight dropped from its place would never come, though its start may have been granted.
  if (FightOnItsWay()) {
    LogInfo("Mode {} refused: another fight is on its way", static_cast<int>(gameMode));
    return false;
  }
  if (!CanTransNextGameMode) {
    nextGameModeData = {gameMode, stageId, opponentId, std::move(arg)};
    return true;
  }
  const Ref<Stage> stage = StageManager::CreateStage(stageId);
  StageManager::Instance().NextStage = stage;
  if (!stage) {
    // The campaign plays in its place, which has no rival and no text: an arena's or a tower's would go with its
    // reports.
    LogWarning("Mode {} asked for stage {}, which isn't there: the default mode plays", static_cast<int>(gameMode),
               stageId);
    gameMode = GameRoot::DefaultGameMode()->ModeType();
    opponentId = 0;
    arg.clear();
  }

  BattleManager& battles = BattleManager::Instance();
  battles.NextGameMode = gameMode;
  // The running fight still reports its own opponent; this one's are taken with its mode.
  battles.QueueRequest(opponentId, std::move(arg));

  GameRoot::Instance().SetNextStage(stage);
  GameRoot::Instance().SetNextGameMode(gameMode);
  NotifyMgr::Broadcast(Events::GameSetNextMode, gameMode, stageId);
  if (const Handle<GameModeBase> current = GameRoot::CurrentGameMode()) current->OnNextModeRequested(gameMode);
  return true;
}

void SetNextGameMode() {
  if (const std::optional<NextGameModeData> held = std::exchange(nextGameModeData, std::nullopt)) {
    if (!SetNextGameMode(held->modeType, held->stageId, held->opponentId, held->arg)) {
      LogWarning("Held mode {} dropped: another fight is on its way", static_cast<int>(held->modeType));
    }
  }
}

}  // namespace tavu::GameManager
