/*
 * Plays clips of a set on numbered tracks and poses the objects below the component. Advance moves
 * each track's time, mixes the tracks in ascending order into one pose, applies it once and only
 * then raises the completions.
 */
#include "engine/animation/skeleton_graphic.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/scene/component_set.h"

namespace tavu {

TAVU_REFLECT(SkeletonGraphic, Component, animations, starting_animation, starting_loop, time_scale, unscaled_time);

void SkeletonGraphic::OnCreated() {
  // A track that was set before creation wins over the starting animation.
  if (!starting_animation.empty() && tracks_.empty()) SetAnimation(0, starting_animation, starting_loop);
}

void SkeletonGraphic::OnEnabled() { ComponentSet<SkeletonGraphic>::Add(*this); }

void SkeletonGraphic::OnDisabled() { ComponentSet<SkeletonGraphic>::Remove(*this); }

bool SkeletonGraphic::SetAnimation(int track, std::string_view name, bool loop) {
  const Ref<AnimationClip> clip = animations ? animations->Find(name) : nullptr;
  if (!clip) {
    LogError("The skeleton {} has no animation \"{}\"", Object().Path(), name);
    return false;
  }
  // Replaces the whole entry, so time and the completed mark start over.
  tracks_[track] = {clip, loop};
  return true;
}

std::string_view SkeletonGraphic::AnimationName(int track) const {
  const auto found = tracks_.find(track);
  return found == tracks_.end() ? std::string_view() : found->second.clip->name;
}

void SkeletonGraphic::SetToSetupPose() {
  pose_.MixRest();
  pose_.Apply();
}

void SkeletonGraphic::Advance(float seconds) {
  const float step = (unscaled_time ? Time::RealDelta() : seconds) * time_scale;
  // Raised after the loop, because a handler may set or clear tracks, which would change the map
  // while it is walked.
  std::vector<int> completed;
  for (auto& [index, track] : tracks_) {
    const float length = track.clip->length;
    track.time += step;
    if (track.time >= length && !track.completed) {
      completed.push_back(index);
      // A looping track can complete again on its next lap; a finished one reports only once.
      track.completed = !track.loop;
      if (track.loop) track.time = track.clip->WrapTime(track.time, WrapMode::Loop);
    }
    // Full weight lets a higher track replace lower ones where they share a property.
    pose_.Mix(Object(), track.clip, std::min(track.time, length));
  }
  pose_.Apply();
  for (const int index : completed) OnComplete.Raise(index);
}

}  // namespace tavu
