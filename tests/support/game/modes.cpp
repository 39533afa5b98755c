#include "tests/support/game/modes.h"

#include "game/character/player.h"
#include "game/modes/mode_switch.h"
#include "tests/support/game/characters.h"

namespace tavu {

void ModeTest::ReachTheMaze(server::Player me) {
  constexpr int kMazeLevel = 20;
  me.SetLevel(kMazeLevel);
}

bool ModeTest::Enter(GameModeType type, int stageId, int opponentId, std::string arg) {
  GameManager::SetNextGameMode(type, stageId, opponentId, std::move(arg));
  return StepUntil([type] { return GameRoot::CurrentModeType() == type && Current()->LevelStarted(); }, 60);
}

bool ModeTest::AwaitCampaign() {
  return StepUntil([] { return GameRoot::CurrentModeType() == GameModeType::Singleplay && Mode().LevelStarted(); }, 60);
}

bool ModeTest::AwaitFight() {
  return StepUntil([] { return Current() && Current()->IsFightBoss() && Current()->AIActive; }, 30);
}

void ModeTest::KillHero() { Hit(Hero(), 1e9f); }

}  // namespace tavu
