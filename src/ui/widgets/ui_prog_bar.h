#pragma once

#include "engine/scene/component.h"
#include "ui/framework/widget_interfaces.h"

namespace tavu {

class UIFrameAnimPlayer;
class UIStateAnimator;
namespace gui {
class Image;
class Slider;
class Text;
}  // namespace gui

/// A value against a maximum: a fill, a text, and effects that play while it is full. Every part is optional.
class UIProgBar : public Component, public IProgress {
  TAVU_REFLECTED(UIProgBar);

  void SetValue(int cur, int max) override;
  void ShowOrHide(bool isShow);
  void PlayNormalAnimEffect(bool isPlay);
  void PlayFrameAnimEffect(bool isPlay);

  Handle<UIFrameAnimPlayer> frameAnim;
  bool isUseSlider = true;
  Handle<gui::Slider> progBar_Slider;
  Handle<gui::Image> progBar_Img;
  Handle<gui::Text> txtInfo;
  /// "75%" in place of "3 / 4".
  bool isRateLayout = false;
  Handle<UIStateAnimator> animEffect;

 protected:
  void OnCreated() override;
};

}  // namespace tavu
