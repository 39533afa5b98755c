#pragma once

#include "engine/core/reflected.h"
#include "engine/scene/component.h"

namespace tavu {

/// Greys the UI image on its object while a circle, in fractions of the image, covers the image's middle.
class ShaderGrayEffect : public Component {
  TAVU_REFLECTED(ShaderGrayEffect);

  float radius = 0;
  float centerX = 0;
  float centerY = 0;

 private:
  void FixedUpdate() override;
};

}  // namespace tavu
