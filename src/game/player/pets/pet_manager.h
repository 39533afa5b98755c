#pragma once

#include "engine/core/handle.h"

namespace tavu {

class Player;

/// A player's pets and elf pets.
class PetManager {
 public:
  int PetPower();
  int ElfPower();
  void UpdateByStorage();
  void Recycle();

  Handle<Player> ParentChara;
};

}  // namespace tavu
