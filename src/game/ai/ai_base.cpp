/*
 * Keeps the state common to battle AIs: owner, target, the active and battle flags, and the
 * animator that is switched along with them.
 */
#include "game/ai/ai_base.h"

#include <utility>

#include "engine/animation/animator.h"
#include "engine/core/reflect.h"
#include "game/character/character.h"

namespace tavu {

TAVU_REFLECT(AIBase, void);

Ref<Character> AIBase::Target() const { return target_ ? RefTo(target_.Get()) : nullptr; }

void AIBase::SetTarget(const Ref<Character>& target) { target_ = target.Get(); }

void AIBase::SetInBattle(bool inBattle) {
  if (std::exchange(inBattle_, inBattle) != inBattle) TriggerInBattle(inBattle);
}

void AIBase::TriggerInBattle(bool inBattle) {
  // The flag has already changed here, and listeners hear of it before the AI's own hook runs.
  OnInBattle.Raise();
  if (inBattle) {
    OnEnterBattle();
  } else {
    OnExitBattle();
  }
}

void AIBase::Run() {
  isActive_ = true;
  if (animator) animator->SetEnabled(true);
}

void AIBase::Stop() {
  isActive_ = false;
  if (animator) animator->SetEnabled(false);
}

void AIBase::Die() {
  ClearEvents();
  Stop();
}

// The owner goes first, so battle-exit handlers find no ParentChara. The animator is detached
// before Die, whose Stop then has none left to switch.
void AIBase::Release() {
  ClearEvents();
  ownerChara_ = nullptr;
  target_ = nullptr;
  SetInBattle(false);
  if (const Handle<Animator> graph = std::exchange(animator, {})) graph->SetEnabled(false);
  Die();
}

}  // namespace tavu
