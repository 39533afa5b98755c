#pragma once

#include "engine/core/handle.h"

namespace tavu {

class Character;

/// A player's bags.
class InventoryManager {
 public:
  void UpdateByStorage();
  void Release();

  Handle<Character> ParentChara;
};

}  // namespace tavu
