#pragma once

#include "engine/scene/component.h"

namespace tavu {

class ActorStatsCollection;
class Player;

/// A utility-AI duel: a test player with utility AI 1 against monster 1005.
class AITest final : public Component {
  TAVU_REFLECTED(AITest);

  int charaId = 205;
  Handle<Player> player;

 private:
  void OnStarted() override;
};

/// Makes the player character already on its object the local player, with fixed test stats.
class PlayerTest final : public Component {
  TAVU_REFLECTED(PlayerTest);

  /// Always 1 once started.
  int testLevel = 1;
  Handle<Player> player;

 private:
  void OnStarted() override;
};

/// Writes a character's stats to the log.
class StatTest final : public Component {
  TAVU_REFLECTED(StatTest);

  /// A line "Stat NAME's value is VALUE" for each stat that the collection holds, in the order of their types.
  static void DisplayStatValues(const ActorStatsCollection& stats);
};

}  // namespace tavu
