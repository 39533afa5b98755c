#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/clip.h"
#include "engine/animation/state_hook.h"
#include "engine/core/enum_names.h"
#include "engine/core/ref.h"

namespace tavu {

struct GraphParameter {
  TAVU_NESTED_ENUM(Kind, Bool, Int, Float, Trigger);

  std::string name;
  Kind kind = Kind::Bool;
  double initial = 0;
};

struct GraphCondition {
  enum class Test { Equal, NotEqual, Above, Below };

  int parameter = 0;
  Test test = Test::NotEqual;
  double operand = 0;

  bool Holds(double value) const;
};

struct GraphTransition {
  int target = 0;
  std::vector<GraphCondition> conditions;
  /// The earliest normalized time at which it may be taken.
  std::optional<float> exit_time;
  float fade = 0;
  /// For a transition from any state: whether it also restarts its own target.
  bool reenter = false;
};

struct GraphState {
  std::string name;
  std::string clip;
  bool loop = false;
  /// Seconds, for a state with no clip.
  float length = 1;
  float speed = 1;
  /// A float parameter that scales the speed, or -1.
  int speed_parameter = -1;
  /// Their times are normalized, so one graph suits clips of any length.
  std::vector<ClipEvent> events;
  /// The prototypes that each animator copies.
  std::vector<Ref<StateHook>> hooks;
  std::vector<GraphTransition> transitions;
};

/// An authored state machine, shared by the animators that run it. The format
/// is in docs/animation.md.
struct StateGraph {
  std::string name;
  std::vector<GraphParameter> parameters;
  /// The first is the entry.
  std::vector<GraphState> states;
  /// Tried before the current state's own.
  std::vector<GraphTransition> any_state_transitions;
  /// Seconds of cross-fade where a transition gives none.
  float fade = 0;

  /// Indices, or -1.
  int FindParameter(std::string_view name) const;
  int FindState(std::string_view name) const;
};

}  // namespace tavu
