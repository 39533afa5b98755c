#pragma once

#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/reflected.h"
#include "engine/render/layer_mask.h"
#include "engine/scene/component.h"

namespace tavu {

TAVU_ENUM(LightType, Directional, Point);

/// A directional light shines along its object's +z. A mesh is lit by the brightest directional light on its layer
/// (failing that, by one over the camera's shoulder) and by the nearest few point lights.
class Light : public Component {
  TAVU_REFLECTED(Light);

  static const std::vector<Light*>& All();

  LightType type = LightType::Directional;
  Color color;
  float intensity = 1;
  /// Where a point light has faded to nothing.
  float range = 10;
  LayerMask layers;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace tavu
