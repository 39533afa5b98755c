#pragma once

#include "engine/core/handle.h"

namespace tavu {

class Player;

/// A player's star formations and constellations.
class StarFormationManager {
 public:
  void UpdateByStorage();
  void Recycle();

  Handle<Player> ParentPlayer;
};

}  // namespace tavu
