/*
 * Greys the image once at the start, then hands it the circle on each fixed step, so changed
 * fields take effect.
 */
#include "game/actors/effects/shader_gray_effect.h"

#include "engine/core/reflect.h"
#include "engine/gui/image.h"

namespace tavu {

TAVU_REFLECT(ShaderGrayEffect, Component, radius, centerX, centerY);

void ShaderGrayEffect::OnStarted() {
  image_ = GetComponent<gui::Image>();
  if (image_) image_->SetGrey(true);
}

void ShaderGrayEffect::FixedUpdate() {
  if (image_) image_->SetGreyExceptCircle({centerX, centerY}, radius);
}

}  // namespace tavu
