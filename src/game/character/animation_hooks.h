#pragma once

#include <string_view>

#include "engine/animation/state_hook.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"

namespace tavu {

/// The base of the game's state hooks.
class AnimationBehaviour : public StateHook {
  TAVU_REFLECTED(AnimationBehaviour);

  void OnStateExit(Animator& /*animator*/, const StateInfo& /*state*/) override { eventStateExit.Raise(); }

  Signal<> eventStateExit;
};

/// Marks the moment of the strike in an attack state. The animator's object and those above it hear "OnBeginAttack",
/// and "OnEndAttack" if the state lasted beyond the strike.
class AttackBehaviour final : public AnimationBehaviour {
  TAVU_REFLECTED(AttackBehaviour);

  void OnStateEnter(Animator& animator, const StateInfo& state) override;
  void OnStateUpdate(Animator& animator, const StateInfo& state) override;
  void OnStateExit(Animator& animator, const StateInfo& state) override;

  /// In lengths of the state.
  float hitTiming = 0;
  Signal<> eventStrikeTiming;

 private:
  bool hitTriggered_ = false;
};

/// Stops the running animation as its state is entered.
class EndAnimationBehaviour final : public AnimationBehaviour {
  TAVU_REFLECTED(EndAnimationBehaviour);

  void OnStateEnter(Animator& animator, const StateInfo& state) override;
};

/// Plays the footsteps of a model's clips.
class AnimationEventHandler final : public Component, public IAnimationEventReceiver {
  TAVU_REFLECTED(AnimationEventHandler);

  void OnAnimationEvent(std::string_view name) override;
};

}  // namespace tavu
