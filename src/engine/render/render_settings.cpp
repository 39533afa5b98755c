/*
 * Lists the reflected settings and holds the one current copy, which starts with the header's
 * defaults on first use.
 */
#include "engine/render/render_settings.h"

#include "engine/core/reflect.h"

namespace tavu {

TAVU_REFLECT(RenderSettings, void, ambient_sky, ambient_equator, ambient_ground, fog, fog_color, fog_start, fog_end);
TAVU_REFLECT(SceneAtmosphere, Component, settings);

RenderSettings& RenderSettings::Current() {
  static RenderSettings settings;
  return settings;
}

}  // namespace tavu
