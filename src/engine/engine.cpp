#include "engine/engine.h"

#include <utility>

#include "engine/assets/assets.h"
#include "engine/gui/gui.h"
#include "engine/platform/platform.h"
#include "engine/render/render.h"
#include "engine/scene/scenes.h"

namespace tavu {

void RegisterEngine() {
  static bool registered = false;
  if (std::exchange(registered, true)) return;

  RegisterAssets();
  RegisterScenes();
  platform::RegisterPlatform();
  RegisterRender();
  gui::RegisterGui();
}

}  // namespace tavu
