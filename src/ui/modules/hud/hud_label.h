#pragma once

#include <string>

#include "engine/animation/state_hook.h"
#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"

namespace tavu {

struct AnimationClip;
class UIProgBar;
namespace gui {
class Image;
class Text;
}  // namespace gui

TAVU_ENUM(UIEnum_Hud_UDriectionType, Up, Down, Left, Right, LeftUp, RightUp, LeftDown, RightDown);

/// A label over the 3D scene: a plain text, a speech bubble or a caster's skill name.
class UText : public Component, public IAnimationEventReceiver {
  TAVU_REFLECTED(UText);

  static constexpr int kEnemyStyle = 0;
  static constexpr int kPlayerStyle = 1;

  /// Shows the text in `color` and `size`, and plays `anim`.
  void SetInfo(const std::string& text);
  void SetStyle(int style);
  /// Fills the style's bar, from 0 to 1.
  void SetProgress(float rate);
  void CompleteAnim() { onAnimComplete.Raise(*this); }
  /// A clip ends with the event "CompleteAnim".
  void OnAnimationEvent(std::string_view name) override;

  /// Shows the text and fits the background round it.
  void Init_Bubble(const std::string& text);
  /// Also cancels a pending close.
  void ShowBubble();
  /// Fades it out after the bubble module's delay.
  void HideBubble();

  Handle<gui::Text> tObj;
  /// The background.
  Handle<gui::Image> imgObj;
  Ref<AnimationClip> anim, anim_Open_Bubble, anim_Close_Bubble;
  Color color;
  int size = 20;
  Vec2 pos{0, 0};
  Handle<gui::Image> stylePlayer, styleEnemy;
  Handle<UIProgBar> progBar_Player, progBar_Enemy;
  Signal<UText&> onAnimComplete;
  int styleID = -1;

 private:
  std::string DelayTimer() const;
  std::string CloseTimer() const;
  void CancelClose();
  void FadeOut();
};

/// The steps of a health or cast bar.
inline constexpr int kProgressSteps = 10000;

}  // namespace tavu
