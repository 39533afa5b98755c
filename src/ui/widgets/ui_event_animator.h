#pragma once

#include <vector>
#include "engine/core/enum_names.h"
#include "engine/scene/component.h"
#include "game/actors/effects/effect_spawner.h"

namespace tavu {

struct AnimationClip;

/// The clip that one `UIEventType` starts.
struct UIEventAnim {
  TAVU_REFLECTED_STRUCT(UIEventAnim);

  void OnUpdate();
  /// Also broadcasts "UIEventAnim_Finish".
  void Stop();

  UIEventType EventName = UIEventType::None;
  float delay = 0;
  /// Seconds after which it is stopped; never, unless positive.
  float finishTime = 0;
  Handle<SceneObject> obj;
  Ref<AnimationClip> anim;
  bool started = false;
  bool played = false;
  float timeGo = 0;
};

/// Starts clips on the bus event "UIEventAnim" and stops them on "UIEventAnim_Stop".
class UIEventAnimator : public Component {
  TAVU_REFLECTED(UIEventAnimator);

  void Play(UIEventType type);
  void Stop(UIEventType type);

  std::vector<UIEventAnim> uiEventAnimList;

 protected:
  void OnStarted() override;
  void OnDestroyed() override;

 private:
  void Update() override;

  bool listening_ = false;
};

}  // namespace tavu
