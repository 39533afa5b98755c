#include "engine/render/render_settings.h"

namespace tavu {

RenderSettings& RenderSettings::Current() {
  static RenderSettings settings;
  return settings;
}

}  // namespace tavu
