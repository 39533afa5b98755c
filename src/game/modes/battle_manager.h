#pragma once

#include "engine/core/signal.h"

namespace tavu {

struct GameBattleEventArgs;

/// Talks to the server about battles.
class BattleManager {
 public:
  static BattleManager& Instance();

  Signal<const GameBattleEventArgs&> OnBattleBegin;
};

}  // namespace tavu
