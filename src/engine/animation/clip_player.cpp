/*
 * Plays named clips on one object, several at a time, each with its own time, weight and layer in
 * `states_`. `CrossFade` sets fade rates, and `Advance` then moves times and weights, sends
 * events, mixes the enabled states, rewinds those that are done and applies the pose. Clips of the
 * model and the authored set are added when first needed.
 */
#include "engine/animation/clip_player.h"

#include <algorithm>

#include "engine/core/reflect.h"
#include "engine/core/small_sort.h"
#include "engine/scene/component_set.h"

namespace tavu {

TAVU_REFLECT(ClipPlayer, Component, clip, clips_, play_automatically);

void ClipPlayer::OnEnabled() {
  ComponentSet<ClipPlayer>::Add(*this);
  if (!play_automatically || !clip) return;
  // The authored clips are added once, so a `clip` assigned after that may still be unknown.
  if (!State(clip->name)) AddClip(clip);
  Play(clip->name);
}

void ClipPlayer::OnDisabled() {
  ComponentSet<ClipPlayer>::Remove(*this);
  Stop();
}

void ClipPlayer::AddAuthoredClips() {
  // The flag is set before the loop because `AddClip` looks names up through `State`, which calls
  // this again. Later sources replace earlier ones of the same name.
  if (std::exchange(authored_clips_added_, true)) return;
  for (const ClipSet* set : {ModelClips(Object()), static_cast<const ClipSet*>(clips_.Get())}) {
    if (!set) continue;
    for (const Ref<AnimationClip>& each : set->clips) AddClip(each);
  }
  if (clip) AddClip(clip);
}

ClipState& ClipPlayer::AddClip(Ref<const AnimationClip> added) {
  ClipState* known = State(added->name);
  ClipState& state = known ? *known : states_.emplace_back();
  // A known name starts over, losing its time, weight and fade.
  state = {};
  state.wrap = added->wrap;
  state.clip = std::move(added);
  return state;
}

ClipState* ClipPlayer::State(std::string_view name) {
  AddAuthoredClips();
  const auto found = std::ranges::find_if(states_, [&](const ClipState& state) { return state.clip->name == name; });
  return found == states_.end() ? nullptr : &*found;
}

void ClipPlayer::SetWrapMode(WrapMode wrap) {
  AddAuthoredClips();
  for (ClipState& state : states_) state.wrap = wrap;
}

void ClipPlayer::Rewind(ClipState& state) {
  state.enabled = false;
  state.time = state.weight = state.fade_rate_ = 0;
}

bool ClipPlayer::Play(std::string_view name) { return CrossFade(name, 0); }

bool ClipPlayer::CrossFade(std::string_view name, float seconds) {
  ClipState* started = State(name);
  if (!started) return false;
  // Weight per second: 0.25 s gives 4. The started state keeps its time, so one already running
  // goes on from where it is.
  const float rate = seconds > 0 ? 1 / seconds : 0;
  for (ClipState& other : states_) {
    if (&other == started || other.layer != started->layer || !other.enabled) continue;
    other.fade_rate_ = -rate;
    if (rate == 0) Rewind(other);
  }
  started->enabled = true;
  started->fade_rate_ = rate;
  if (rate == 0) started->weight = 1;
  return true;
}

void ClipPlayer::Stop(std::string_view name) {
  if (ClipState* state = State(name)) Rewind(*state);
}

void ClipPlayer::Stop() {
  for (ClipState& state : states_) Rewind(state);
}

bool ClipPlayer::IsPlaying() const { return std::ranges::any_of(states_, &ClipState::enabled); }

bool ClipPlayer::IsPlaying(std::string_view name) const {
  return std::ranges::any_of(states_,
                             [&](const ClipState& state) { return state.enabled && state.clip->name == name; });
}

void ClipPlayer::MixEnabledStates() {
  std::vector<const ClipState*>& playing = playing_;
  playing.clear();
  for (const ClipState& state : states_) {
    if (state.enabled && state.weight > 0) playing.push_back(&state);
  }
  StableSortSmall(playing, &ClipState::layer);

  // The lowest layer's weights are shares of a whole; the others are opacities.
  float base_weight = 0;
  for (const ClipState* state : playing) {
    float weight = state->weight;
    if (state->layer == playing.front()->layer) {
      base_weight += weight;
      // Weights 1, 1 and 2 are passed as 1, 1/2 and 2/4, each the state's part of the total so
      // far. The total can't be 0, as states without weight were left out.
      weight /= base_weight;
    }
    pose_.Mix(Object(), state->clip, state->clip->WrapTime(state->time, state->wrap), weight);
  }
}

void ClipPlayer::Sample() {
  MixEnabledStates();
  pose_.Apply();
}

void ClipPlayer::Advance(float seconds) {
  if (!IsPlaying()) return;
  // By index: an event's receiver may add clips.
  for (size_t i = 0; i < states_.size(); ++i) {
    ClipState& state = states_[i];
    if (!state.enabled) continue;
    // Held since a receiver may replace the state's clip while its events are read. For the same
    // reason `state` isn't used after the call.
    const Ref<const AnimationClip> playing = state.clip;
    const float from = state.time;
    state.time += seconds * state.speed;
    state.weight = Clamp01(state.weight + seconds * state.fade_rate_);
    SendAnimationEvents(Object(), playing->events, from, state.time, state.wrap == WrapMode::Loop ? state.Length() : 0);
    if (IsRetired()) return;
  }
  // Mixed before the rewinding below, so a clip that ends in this step still shows its end: under
  // `Once`, time 1.1 in a length of 1 is clamped to 1.
  MixEnabledStates();
  for (ClipState& state : states_) {
    const bool at_end = state.speed < 0 ? state.time <= 0 : state.time >= state.Length();
    // The sign of the rate matters, as a state that is about to fade in may have weight 0 too.
    const bool faded_out = state.fade_rate_ < 0 && state.weight == 0;
    if (state.enabled && (faded_out || (at_end && state.wrap == WrapMode::Once))) Rewind(state);
  }
  pose_.Apply();
}

}  // namespace tavu
