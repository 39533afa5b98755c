#pragma once

#include "engine/animation/animator.h"

namespace tavu {

/// Holds the state machine of a character's AI, on its actor's object.
class AIAnimator final : public Component {
 public:
  Handle<Animator> aiAnimator() { return Object().GetOrAddComponent<Animator>(); }
};

}  // namespace tavu
