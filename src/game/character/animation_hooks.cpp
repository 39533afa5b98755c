/*
 * Passes moments of the animation on to the game: attack states report their begin, strike and
 * end, and clip events play footsteps.
 */
#include "game/character/animation_hooks.h"

#include "engine/animation/animator.h"
#include "engine/core/reflect.h"
#include "game/actors/audio/audio_manager.h"

namespace tavu {
namespace {

constexpr int kFootStepSound = 600101;

void SendUpwards(const Animator& animator, std::string_view message) {
  for (const auto& receiver : animator.Object().GetComponentsInParent<IAnimationEventReceiver>()) {
    if (receiver) receiver->OnAnimationEvent(message);
  }
}

}  // namespace

TAVU_REFLECT(AnimationBehaviour, void);
TAVU_REFLECT(AttackBehaviour, AnimationBehaviour, hitTiming);
TAVU_REFLECT(EndAnimationBehaviour, AnimationBehaviour);
TAVU_REFLECT(AnimationEventHandler, Component);

void AttackBehaviour::OnStateEnter(Animator& animator, const StateInfo&) {
  SendUpwards(animator, "OnBeginAttack");
  // Rearms the strike for each entry into the state.
  hitTriggered_ = false;
}

void AttackBehaviour::OnStateUpdate(Animator&, const StateInfo& state) {
  // Raised at the first update that reaches the mark, once per entry. With `hitTiming` at 0.4,
  // updates at 0.35, 0.42 and 0.5 raise it at 0.42.
  if (hitTriggered_ || state.normalized_time < hitTiming) return;
  hitTriggered_ = true;
  eventStrikeTiming.Raise();
}

void AttackBehaviour::OnStateExit(Animator& animator, const StateInfo& state) {
  AnimationBehaviour::OnStateExit(animator, state);
  // An attack broken off before its strike sends no end, so a receiver can't count on one for each
  // begin.
  if (state.normalized_time > hitTiming) SendUpwards(animator, "OnEndAttack");
}

void EndAnimationBehaviour::OnStateEnter(Animator& animator, const StateInfo&) { animator.SetFloat("speed", 0); }

void AnimationEventHandler::OnAnimationEvent(std::string_view name) {
  if (name != "OnFootStepLeft" && name != "OnFootStepRight") return;
  AudioManager::Instance().PlayUniversalEventByEnum(kFootStepSound, GetTransform().Position());
}

}  // namespace tavu
