#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace tavu {

struct AnimationClip;
namespace gui {
class Graphic;
}

/// Plays clips on interface objects at real-time speed, adding a `ClipPlayer` where there is none. A missing clip is a
/// warning; a missing object is skipped.
namespace UIAnimPlayer {

void Play(Handle<SceneObject> object, const Ref<AnimationClip>& clip);
/// For an object with an `Animator`.
void Play(Handle<SceneObject> object, std::string_view state);
/// Also makes it the clip that starts whenever the object is enabled.
void PlayAutoAnim(Handle<SceneObject> object, const Ref<AnimationClip>& clip);
/// From its end back to its start.
void RevertPlayAnim(Handle<SceneObject> object, const Ref<AnimationClip>& clip);
void Stop(Handle<SceneObject> object, const Ref<AnimationClip>& clip);
void StopAtFirstFrame(Handle<SceneObject> object, const Ref<AnimationClip>& clip);
void StopAtLastFrame(Handle<SceneObject> object, const Ref<AnimationClip>& clip);
void SetAnimClipSpeed(Handle<SceneObject> object, std::string_view clip_name, float speed);

}  // namespace UIAnimPlayer

/// Keeps the alpha of an animated object's graphics to whole hundredths.
class UIAnimLegacyForGraphic : public Component {
 public:
  void CheckAlphaAnimation(const SceneObject& object, bool isCheck);

 private:
  void LateUpdate() override;

  std::vector<Handle<gui::Graphic>> graphics_;
  bool is_start_check_ = false;
};

/// One delayed clip on one object.
struct UIObjAnim {
  TAVU_REFLECTED_STRUCT(UIObjAnim);

  /// Poses the first frame and starts the wait, unless it is waiting already.
  void Play();
  void OnUpdate();
  /// Cancels the wait and poses the last frame.
  void Stop();

  Handle<SceneObject> obj;
  float delay = 0;
  /// Set at run time, to stagger list items.
  float delayAdd = 0;
  Ref<AnimationClip> anim;
  bool hasStartTime = false;
  float timeGo = 0;
};

}  // namespace tavu
