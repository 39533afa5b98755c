#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/modes/mode_types.h"

namespace tavu {

class Character;

/// The argument of "game_battle_begin", "game_battle_end" and "game_end_battle".
struct GameBattleEventArgs {
  BattleResultType Result = BattleResultType::Lose;
  int StageId = 0;
  bool IsBoss = false;
  /// Only "game_end_battle" names the mode.
  GameModeType GameMode = GameModeType::None;
};

struct PVPResultEventArgs {
  std::vector<Ref<Character>> team1;
  std::vector<Ref<Character>> team2;
  BattleResultType result = BattleResultType::Lose;
};

/// What the idle battles brought in while the player was away.
struct OfflineBattleResult {
  /// Copies the stored record, with the stage it was earned on, then broadcasts "game_offline_result".
  void UpdateByStorage(int earnedOn = 0);

  int OfflineSeconds = 0;
  std::string StartTime;
  int EquipmentCount = 0;
  int EquipmentSoldCount = 0;
  int GoldIncome = 0;
  int ExpIncome = 0;
  /// The campaign stage whose fight's report brought it, which a boss's win has since moved the hero on from; 0 where
  /// no such report did, and the hero's own stage is the one.
  int Stage = 0;
};

/// Where the player is in the campaign.
class SingleplayStatus {
 public:
  int StageLevel() const { return stageLevel_; }
  void SetStageLevel(int level) { stageLevel_ = std::max(level, 1); }

  int LevelMonsterKilled = 0;
  int StageId = 0;

 private:
  int stageLevel_ = 1;
};

}  // namespace tavu
