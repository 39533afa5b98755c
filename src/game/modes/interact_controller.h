#pragma once

#include "engine/core/handle.h"

namespace tavu {

class Character;

/// Turns a touch on a character into an action.
class InteractController {
 public:
  void Recycle();

  Handle<Character> ParentChara;
};

}  // namespace tavu
