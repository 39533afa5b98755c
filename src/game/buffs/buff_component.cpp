/*
 * Reaches a node's character through its parent buff, and lets go of that buff before the base
 * recycling.
 */
#include "game/buffs/buff_component.h"

#include "engine/core/reflect.h"
#include "game/buffs/buff.h"

namespace tavu {

TAVU_REFLECT(BuffComponent, GameComponent);

Ref<Character> BuffComponent::Owner() const { return parentBuff_ ? parentBuff_->Owner() : nullptr; }

void BuffComponent::Recycle() {
  parentBuff_.Reset();
  ExpireHandles();
  GameComponent::Recycle();
}

}  // namespace tavu
