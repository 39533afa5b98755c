#include "game/actors/effects/shader_gray_effect.h"

#include "engine/core/reflect.h"
#include "engine/gui/image.h"

namespace tavu {

TAVU_REFLECT(ShaderGrayEffect, Component, radius, centerX, centerY);

void ShaderGrayEffect::FixedUpdate() {
  if (const auto image = GetComponent<gui::Image>())
    image->SetGrey(Distance(Vec2(centerX, centerY), Vec2(0.5f)) < radius);
}

}  // namespace tavu
