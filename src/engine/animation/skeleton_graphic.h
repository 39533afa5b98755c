#pragma once

#include <map>
#include <string_view>

#include "engine/animation/clip.h"
#include "engine/animation/pose.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"

namespace tavu {

/// A 2D cut-out figure. Its bones are the objects below it, with their images;
/// its setup pose is how they were authored; its animations are a clip set.
/// Higher tracks lie over lower ones, and a finished clip holds its end.
class SkeletonGraphic : public Component {
  TAVU_REFLECTED(SkeletonGraphic);

  Ref<ClipSet> animations;
  /// Put on track 0 when the component is created.
  std::string starting_animation;
  bool starting_loop = true;
  float time_scale = 1;
  /// Runs on real time instead of game time.
  bool unscaled_time = false;

  /// With the track, each time that its clip reaches the end.
  Signal<int> OnComplete;

  bool HasAnimationState() const { return static_cast<bool>(animations); }
  /// Replaces the track's clip. An unknown name logs an error and gives false.
  bool SetAnimation(int track, std::string_view name, bool loop);
  /// Empty for a clear track.
  std::string_view AnimationName(int track) const;
  /// Leaves the bones as they are.
  void ClearTracks() { tracks_.clear(); }
  void SetToSetupPose();

  /// One step of so many game seconds; the frame loop calls it.
  void Advance(float seconds);

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  struct Track {
    Ref<const AnimationClip> clip;
    bool loop = false;
    bool completed = false;
    float time = 0;
  };

  std::map<int, Track> tracks_;
  Pose pose_;
};

}  // namespace tavu
