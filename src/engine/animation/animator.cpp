/*
 * Steps a graph of states for one object and poses it with the current state's clip. `Advance`
 * enters a requested or first state, or else moves the time on, sends the events passed and then
 * follows a due transition or runs the update hooks; the pose comes last. Hooks and event
 * receivers may restart the animator midway, so steps compare `restarts_` with the count they
 * began with and stop if it has moved.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <utility>

#include "engine/animation/state_graph.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/scene/component_set.h"

namespace tavu {

TAVU_REFLECT(Animator, Component, graph_, clips_, speed);

void Animator::OnEnabled() { ComponentSet<Animator>::Add(*this); }

void Animator::OnDisabled() { ComponentSet<Animator>::Remove(*this); }

void Animator::SetGraph(Ref<StateGraph> graph) {
  graph_ = std::move(graph);
  Rebind();
}

bool Animator::IsInitialized() const { return graph_ && Object().ActiveInHierarchy(); }

void Animator::Rebind() {
  // Tells a step under way, through `IsUninterrupted`, that its state is gone.
  ++restarts_;
  values_.clear();
  // A running hook may be among them: they last until the outermost call returns.
  if (calling_ > 0) dropped_hooks_.push_back(std::move(hooks_));
  hooks_.clear();
  state_ = requested_state_ = kNoState;
  time_ = 0;
  clip_ = nullptr;
}

bool Animator::HasParameter(std::string_view name) const { return graph_ && graph_->FindParameter(name) >= 0; }

double Animator::Value(int parameter) const {
  if (parameter < 0) return 0;
  return values_.empty() ? graph_->parameters[parameter].initial : values_[parameter];
}

int Animator::GetInteger(std::string_view name) const {
  return graph_ ? TruncateToInt(Value(graph_->FindParameter(name))) : 0;
}

float Animator::GetFloat(std::string_view name) const {
  return graph_ ? static_cast<float>(Value(graph_->FindParameter(name))) : 0;
}

void Animator::SetValue(std::string_view name, double value) {
  const int parameter = IsInitialized() ? graph_->FindParameter(name) : -1;
  if (parameter < 0) return;
  // The first write copies every default, so that indices into `values_` match those of the
  // graph's parameters.
  if (values_.empty()) {
    for (const GraphParameter& each : graph_->parameters) values_.push_back(each.initial);
  }
  values_[parameter] = value;
}

bool Animator::HasState(std::string_view name) const { return graph_ && graph_->FindState(name) >= 0; }

void Animator::Play(std::string_view state_name) {
  // Only notes the request: a later call before the next step replaces it, and an unknown name
  // leaves it standing.
  if (IsInitialized() && HasState(state_name)) requested_state_ = graph_->FindState(state_name);
}

StateInfo Animator::CurrentState() const {
  if (state_ == kNoState) return {};
  return {graph_->states[state_].name, time_, length_};
}

Ref<const AnimationClip> Animator::CurrentClip() const {
  if (!graph_ || state_ != kNoState) return clip_;
  // With nothing requested, -1 becomes 0, the entry state's index.
  return FindClip(graph_->states[std::max(requested_state_, 0)].clip);
}

Ref<const AnimationClip> Animator::FindClip(std::string_view name) const {
  if (name.empty()) return nullptr;
  // The authored set comes first, so its clips win over the model's of the same name.
  if (const Ref<AnimationClip> authored = clips_ ? clips_->Find(name) : nullptr) return authored;
  const ClipSet* model_clips = ModelClips(Object());
  return model_clips ? model_clips->Find(name) : nullptr;
}

const std::vector<std::vector<Ref<StateHook>>>& Animator::Hooks() {
  if (hooks_.empty() && graph_) {
    for (const GraphState& state : graph_->states) {
      // A state without hooks still gets an empty list, which keeps `hooks_` indexed by state.
      auto& copies = hooks_.emplace_back();
      for (const Ref<StateHook>& hook : state.hooks) copies.push_back(CloneReflected(*hook).As<StateHook>());
    }
  }
  return hooks_;
}

bool Animator::IsUninterrupted(int restarts) const { return restarts == restarts_ && !IsRetired(); }

bool Animator::CallHooks(HookCall call) {
  // A hook may drop the graph and every hook, itself included. `Rebind` keeps the hooks until the outermost call
  // returns, and nothing else changes the list, so it is walked in place.
  const Ref<StateGraph> graph = graph_;
  const std::vector<Ref<StateHook>>& hooks = Hooks()[state_];
  const StateInfo info = CurrentState();
  const int restarts = restarts_;
  ++calling_;
  bool uninterrupted = true;
  for (const Ref<StateHook>& hook : hooks) {
    StateHook& each = *hook;
    Guarded(each.ReflectedType().Name(), [&] { (each.*call)(*this, info); });
    if (!IsUninterrupted(restarts)) {
      uninterrupted = false;
      break;
    }
  }
  if (--calling_ == 0) dropped_hooks_.clear();
  return uninterrupted;
}

bool Animator::AdvanceTime(float seconds) {
  // Held here because a receiver of the events may drop the graph or the clip while they are still
  // being read.
  const Ref<StateGraph> graph = graph_;
  const Ref<const AnimationClip> clip = clip_;
  const GraphState& state = graph->states[state_];
  const float rate = state.speed_parameter < 0 ? 1 : static_cast<float>(Value(state.speed_parameter));
  const float from = time_;
  // Time counts in lengths and isn't wrapped: with a length of 2 s, 0.5 s at normal speed adds
  // 0.25, and a loop's second pass runs from 1 to 2. Clip events are in seconds, hence the factor
  // `length_` below.
  const float to = time_ += seconds * state.speed * rate / length_;

  const int restarts = restarts_;
  SendAnimationEvents(Object(), state.events, from, to, state.loop ? 1 : 0);
  if (clip && IsUninterrupted(restarts)) {
    SendAnimationEvents(Object(), clip->events, from * length_, to * length_, state.loop ? length_ : 0);
  }
  return IsUninterrupted(restarts);
}

bool Animator::IsDue(const GraphTransition& transition) const {
  // As time runs on past 1, an exit time of 1.5 waits for one and a half passes of a loop.
  if (transition.exit_time && time_ < *transition.exit_time) return false;
  return std::ranges::all_of(transition.conditions,
                             [&](const GraphCondition& test) { return test.Holds(Value(test.parameter)); });
}

const GraphTransition* Animator::DueTransition() const {
  for (const GraphTransition& transition : graph_->any_state_transitions) {
    // Without the test of the target, a condition that stays true would restart the same state at
    // each step.
    if ((transition.reenter || transition.target != state_) && IsDue(transition)) return &transition;
  }
  for (const GraphTransition& transition : graph_->states[state_].transitions) {
    if (IsDue(transition)) return &transition;
  }
  return nullptr;
}

void Animator::ChangeState(int state, float fade) {
  // Exit hooks run while `state_` is still the old one. If one restarts the animator, the new
  // state must not be entered over that.
  if (state_ != kNoState && !CallHooks(&StateHook::OnStateExit)) return;
  state_ = state;
  time_ = 0;
  clip_ = FindClip(graph_->states[state].clip);
  if (const std::string& wanted = graph_->states[state].clip;
      !clip_ && !wanted.empty() && missing_.insert(wanted).second) {
    // Every body's animated object has the same name; the model's file says which body it is.
    const ClipSet* model = ModelClips(Object());
    LogWarning("{}: the state {} plays the clip {}, which it lacks",
               model && !model->source.empty() ? model->source : Object().Path(), graph_->states[state].name, wanted);
  }
  length_ = clip_ && clip_->length > 0 ? clip_->length : graph_->states[state].length;
  pose_.Hold();
  fade_length_ = fade;
  fade_time_ = 0;
  CallHooks(&StateHook::OnStateEnter);
}

void Animator::ShowPose(float seconds) {
  // This also covers a restart by a hook: `Rebind` clears the clip along with `state_`, which
  // would be -1 as an index below.
  if (!clip_) return;
  fade_time_ += seconds;
  const WrapMode wrap = graph_->states[state_].loop ? WrapMode::Loop : WrapMode::Hold;
  pose_.MixRest();
  pose_.Mix(Object(), clip_, clip_->WrapTime(time_ * length_, wrap));
  // With a fade of 0.2 s, 0.05 s gives 0.25. A fade of 0 takes the other branch, so nothing is
  // divided by it.
  pose_.Apply(fade_time_ < fade_length_ ? fade_time_ / fade_length_ : 1);
}

void Animator::Advance(float seconds) {
  if (!graph_) return;
  seconds *= speed;
  if (state_ == kNoState || requested_state_ != kNoState) {
    // The request is cleared before the hooks run, so a `Play` from one of them stands for the
    // next step.
    ChangeState(std::max(std::exchange(requested_state_, kNoState), 0), graph_->fade);
  } else if (!AdvanceTime(seconds)) {
    return;
  } else if (const GraphTransition* transition = DueTransition()) {
    // Triggers are cleared before the state changes, so that a hook which sets one again isn't
    // undone.
    for (const GraphCondition& test : transition->conditions) {
      const GraphParameter& parameter = graph_->parameters[test.parameter];
      if (parameter.kind == GraphParameter::Kind::Trigger) ResetTrigger(parameter.name);
    }
    ChangeState(transition->target, transition->fade);
  } else {
    CallHooks(&StateHook::OnStateUpdate);
  }
  if (!IsRetired()) ShowPose(seconds);
}

}  // namespace tavu
