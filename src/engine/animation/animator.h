#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/pose.h"
#include "engine/animation/state_hook.h"
#include "engine/scene/component.h"

namespace tavu {

struct AnimationClip;
struct ClipSet;
struct GraphState;
struct GraphTransition;
struct StateGraph;

/// Runs a state graph (docs/animation.md), posing the object with the states'
/// clips if they have any.
///
/// The graph moves in the frame's animation phase, by at most one state a
/// frame. Disabling the component freezes it. Switching its object off restarts
/// it, and parameters can't be set until the object is on again. Hooks may call
/// anything here. Parameters and states that the graph lacks are ignored, since
/// graphs differ between models.
class Animator : public Component {
  TAVU_REFLECTED(Animator);

  /// Scales the time of every state.
  float speed = 1;

  const Ref<StateGraph>& Graph() const { return graph_; }
  /// Restarts on the new graph, which may be empty.
  void SetGraph(Ref<StateGraph> graph);
  /// It has a graph and its object is active.
  bool IsInitialized() const;
  /// Back to the entry with default parameters and new hooks. No exit hook
  /// runs.
  void Rebind();

  bool HasParameter(std::string_view name) const;
  bool GetBool(std::string_view name) const { return GetFloat(name) != 0; }
  int GetInteger(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  void SetBool(std::string_view name, bool value) { SetValue(name, value); }
  void SetInteger(std::string_view name, int value) { SetValue(name, value); }
  void SetFloat(std::string_view name, float value) { SetValue(name, value); }
  /// A trigger is a bool that the transition which tests it clears.
  void SetTrigger(std::string_view name) { SetBool(name, true); }
  void ResetTrigger(std::string_view name) { SetBool(name, false); }

  bool HasState(std::string_view name) const;
  /// Goes to the start of that state with the next step, even if it is there
  /// already.
  void Play(std::string_view state_name);
  /// Has an empty name until the entry state is entered.
  StateInfo CurrentState() const;
  /// The clip of the current state, or of the state about to be entered at the
  /// start; may be empty.
  Ref<const AnimationClip> CurrentClip() const;
  /// A clip of the model or of the authored set; may be empty.
  Ref<const AnimationClip> FindClip(std::string_view name) const;

  /// The first hook of that class in any state.
  template <class T>
  Ref<T> GetHook() {
    for (const auto& hooks : Hooks()) {
      for (const Ref<StateHook>& hook : hooks) {
        if (Ref<T> match = hook.As<T>()) return match;
      }
    }
    return nullptr;
  }

  /// One step of so many seconds; the frame loop calls it.
  void Advance(float seconds);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDeactivated() override { Rebind(); }

 private:
  using HookCall = void (StateHook::*)(Animator&, const StateInfo&);
  static constexpr int kNoState = -1;

  void SetValue(std::string_view name, double value);
  double Value(int parameter) const;
  const std::vector<std::vector<Ref<StateHook>>>& Hooks();
  /// These return false once a callback has restarted, stopped or destroyed the
  /// animator.
  bool CallHooks(HookCall call);
  bool AdvanceTime(float seconds);
  bool IsUninterrupted(int restarts) const;

  const GraphTransition* DueTransition() const;
  bool IsDue(const GraphTransition& transition) const;
  void ChangeState(int state, float fade);
  void ShowPose(float seconds);

  Ref<StateGraph> graph_;
  Ref<ClipSet> clips_;

  std::vector<double> values_;  // Empty while all are at their defaults.
  std::vector<std::vector<Ref<StateHook>>> hooks_;
  std::vector<std::vector<std::vector<Ref<StateHook>>>> dropped_hooks_;
  int calling_ = 0;  // Calls of hooks under way.
  int state_ = kNoState;
  int requested_state_ = kNoState;
  int restarts_ = 0;
  float time_ = 0;  // In lengths of the state.
  float length_ = 1;
  Ref<const AnimationClip> clip_;
  /// The clips that states named and no source had, each logged once.
  std::set<std::string, std::less<>> missing_;

  Pose pose_;
  float fade_length_ = 0;
  float fade_time_ = 0;
};

}  // namespace tavu
