#pragma once

#include "engine/core/reflected.h"
#include "engine/scene/component.h"

namespace tavu {

namespace gui {
class Image;
}

/// Greys the UI image on its object, all but a circle: centre and radius in fractions of the image's width and
/// height. A radius of 0 greys the whole image.
class ShaderGrayEffect : public Component {
  TAVU_REFLECTED(ShaderGrayEffect);

  float radius = 0;
  float centerX = 0;
  float centerY = 0;

 private:
  void OnStarted() override;
  void FixedUpdate() override;

  /// The image that it has greyed.
  Handle<gui::Image> image_;
};

}  // namespace tavu
