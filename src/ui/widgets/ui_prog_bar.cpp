/*
 * Turns a value and its maximum into one fraction and hands it to the text, to the slider or image
 * that `isUseSlider` selects, and to the two effects.
 */
#include "ui/widgets/ui_prog_bar.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/reflect.h"
#include "engine/gui/slider.h"
#include "engine/gui/text.h"
#include "ui/widgets/ui_frame_anim_player.h"
#include "ui/widgets/ui_state_animator.h"

namespace tavu {

TAVU_REFLECT(UIProgBar, Component, frameAnim, isUseSlider, progBar_Slider, progBar_Img, txtInfo, isRateLayout,
             animEffect);

void UIProgBar::OnCreated() {
  // An animator on the bar's own object replaces the one set in the field.
  if (const auto own = GetComponent<UIStateAnimator>()) animEffect = own;
}

void UIProgBar::SetValue(int cur, int max) {
  // Without a maximum the bar reads as empty, and the division is avoided.
  if (max == 0) cur = 0;
  float fraction = max == 0 ? 0 : static_cast<float>(cur) / static_cast<float>(max);
  if (txtInfo && isRateLayout) {
    // A value of 5 out of 4 reads "100%" here, while the other layout prints "5 / 4".
    fraction = std::min(fraction, 1.0f);
    txtInfo->SetText(fmt::format("{}%", RoundToInt(fraction * 100)));
  } else if (txtInfo) {
    txtInfo->SetText(fmt::format("{} / {}", cur, max));
  }
  if (isUseSlider && progBar_Slider) progBar_Slider->SetValue(fraction);
  if (!isUseSlider && progBar_Img) progBar_Img->SetFillAmount(fraction);
  // Equal non-zero numbers divide to exactly 1, so the exact comparison catches a full bar.
  PlayNormalAnimEffect(fraction == 1);
  PlayFrameAnimEffect(fraction == 1);
}

void UIProgBar::ShowOrHide(bool isShow) {
  if (txtInfo) txtInfo->Object().SetActive(isShow);
  if (isUseSlider && progBar_Slider) progBar_Slider->Object().SetActive(isShow);
  if (!isUseSlider && progBar_Img) progBar_Img->Object().SetActive(isShow);
}

void UIProgBar::PlayNormalAnimEffect(bool isPlay) {
  if (animEffect) animEffect->Play(isPlay ? UIStateType::Enable : UIStateType::Disable);
}

void UIProgBar::PlayFrameAnimEffect(bool isPlay) {
  if (!frameAnim) return;
  frameAnim->Object().SetActive(isPlay);
  frameAnim->SetPlaying(isPlay);
}

}  // namespace tavu
