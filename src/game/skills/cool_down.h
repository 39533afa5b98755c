#pragma once

#include "engine/core/handle.h"

namespace tavu {

class Character;

/// The running cooldowns of one owner.
class CoolDownCollection {
 public:
  void Clear();
  /// Keeps those of conversations.
  void ClearBattleCoolDown();
  void Release();

  Handle<Character> ParentChara;
};

}  // namespace tavu
