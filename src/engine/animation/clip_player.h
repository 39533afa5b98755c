#pragma once

#include <deque>
#include <string_view>
#include <vector>

#include "engine/animation/clip.h"
#include "engine/animation/pose.h"
#include "engine/scene/component.h"

namespace tavu {

/// How one clip of a `ClipPlayer` is playing.
struct ClipState {
  Ref<const AnimationClip> clip;
  float time = 0;
  /// Negative plays backwards.
  float speed = 1;
  float weight = 0;
  WrapMode wrap = WrapMode::Once;
  /// Starting a clip stops the others of its layer; higher layers lie over
  /// lower ones.
  int layer = 0;
  bool enabled = false;

  float Length() const { return clip->length; }

 private:
  friend class ClipPlayer;
  float fade_rate_ = 0;  // Weight per second.
};

/// Plays clips by name on its object, in game time, with no graph. It also
/// knows the clips of the object's model.
class ClipPlayer : public Component {
  TAVU_REFLECTED(ClipPlayer);

  static constexpr float kDefaultFade = 0.3f;

  /// The default clip, started whenever the component is enabled if
  /// `play_automatically` is set.
  Ref<AnimationClip> clip;
  bool play_automatically = true;

  /// Replaces a clip of the same name.
  ClipState& AddClip(Ref<const AnimationClip> added);
  /// Null for an unknown name. The state stays where it is for as long as the
  /// player lives.
  ClipState* State(std::string_view name);
  /// Sets the wrap mode of every clip known now.
  void SetWrapMode(WrapMode wrap);

  /// Plays on from the clip's time, which is 0 after a stop. False for an
  /// unknown name.
  bool Play(std::string_view name);
  /// Fades the clip in and the others of its layer out.
  bool CrossFade(std::string_view name, float seconds = kDefaultFade);
  /// Stopping rewinds, and leaves the objects as they are.
  void Stop(std::string_view name);
  void Stop();
  bool IsPlaying() const;
  bool IsPlaying(std::string_view name) const;

  /// Poses the objects now from the enabled states, even on an inactive object.
  void Sample();
  /// One step of so many seconds; the frame loop calls it.
  void Advance(float seconds);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void AddAuthoredClips();
  void MixEnabledStates();
  static void Rewind(ClipState& state);

  Ref<ClipSet> clips_;
  std::deque<ClipState> states_;
  bool authored_clips_added_ = false;
  Pose pose_;
  /// The states being mixed, kept so that a frame reuses their memory.
  std::vector<const ClipState*> playing_;
};

}  // namespace tavu
