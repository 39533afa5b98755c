#pragma once

#include <string_view>

#include "engine/core/reflected.h"

namespace tavu {

class Animator;

/// The state that an animator is in.
struct StateInfo {
  std::string_view name;
  /// Time in lengths of the state; it goes on past 1.
  float normalized_time = 0;
  /// Seconds: the clip's, or else the authored length.
  float length = 0;
};

/// Code attached to a state of a graph by its reflected type name. Each
/// animator has its own instances, whose fields start as authored.
class StateHook : public Reflected {
 public:
  virtual void OnStateEnter(Animator& /*animator*/, const StateInfo& /*state*/) {}
  /// Every frame after the one of entering, while no transition is due.
  virtual void OnStateUpdate(Animator& /*animator*/, const StateInfo& /*state*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const StateInfo& /*state*/) {}
};

/// A component that hears the named events of the clips and states played on
/// its object.
class IAnimationEventReceiver {
 public:
  virtual void OnAnimationEvent(std::string_view name) = 0;

 protected:
  ~IAnimationEventReceiver() = default;
};

}  // namespace tavu
