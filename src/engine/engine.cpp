/*
 * Registers the engine's areas one after another, once per process, behind a single flag.
 */
#include "engine/engine.h"

#include <utility>

#include "engine/animation/animation.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/gui/gui.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/physics.h"
#include "engine/platform/platform.h"
#include "engine/render/render.h"
#include "engine/scene/scenes.h"

namespace tavu {

void RegisterEngine() {
  static bool registered = false;
  // `exchange` hands back the old value: false lets the first call through, and the flag is
  // already set while the areas register.
  if (std::exchange(registered, true)) return;

  RegisterAssets();
  RegisterScenes();
  platform::RegisterPlatform();
  RegisterRender();
  gui::RegisterGui();
  RegisterAnimation();
  RegisterPhysics();
  RegisterNavigation();
  RegisterAudio();
}

}  // namespace tavu
