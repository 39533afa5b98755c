#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace tavu {

/// The ambient light and fog that every camera draws with.
struct RenderSettings {
  TAVU_REFLECTED_STRUCT(RenderSettings);

  static RenderSettings& Current();

  // Ambient light on faces that look up, sideways and down.
  Color ambient_sky{0.52f, 0.55f, 0.62f, 1};
  Color ambient_equator{0.44f, 0.44f, 0.48f, 1};
  Color ambient_ground{0.30f, 0.28f, 0.27f, 1};

  /// Linear in the distance along the camera's view.
  bool fog = false;
  Color fog_color{0.5f, 0.5f, 0.5f, 1};
  float fog_start = 0;
  float fog_end = 300;
};

/// A scene's own settings; they become the current ones when it is enabled.
class SceneAtmosphere : public Component {
  TAVU_REFLECTED(SceneAtmosphere);

  RenderSettings settings;

 protected:
  void OnEnabled() override { RenderSettings::Current() = settings; }
};

}  // namespace tavu
