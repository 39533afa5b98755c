#pragma once

#include "game/modes/game_mode_base.h"

namespace tavu {

/// Switches between the game modes.
class GameRoot {
 public:
  /// `None` while there is no such mode.
  static GameModeType CurrentModeType();
  static GameModeType NextModeType();
  /// Empty if there is no such mode.
  static Handle<GameModeBase> GetGameMode(GameModeType type);
};

}  // namespace tavu
