#pragma once

#include "engine/animation/state_hook.h"

namespace tavu {

class GameModeBase;

/// A state of a mode's graph that calls one step of the current mode as it is entered.
class ModeStepState : public StateHook {
 public:
  void OnStateEnter(Animator& animator, const StateInfo& state) override;

 protected:
  virtual void Enter(GameModeBase& mode) = 0;
};

/// Registers the hooks of the modes' graphs, which docs/modes.md lists.
void RegisterFlowStates();

}  // namespace tavu
