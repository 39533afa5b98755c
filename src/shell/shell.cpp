/*
 * Sets up the engine first, then the shell's cover layer and component types.
 */
#include "shell/shell.h"

#include <utility>

#include "engine/core/reflect.h"
#include "engine/engine.h"
#include "engine/scene/layers.h"
#include "shell/asset_gpu_loader.h"
#include "shell/fade_manager.h"
#include "shell/take_photo.h"

namespace tavu {

void RegisterShell() {
  static bool registered = false;
  // The flag is set before the work starts, so a nested call returns at once too.
  if (std::exchange(registered, true)) return;
  RegisterEngine();
  constexpr int kCoverLayer = 6;  // The fade over the game view.
  Layers::Define(kCoverLayer, "Cover");
  RegisterTypes<AssetGPULoader, FadeImage, FadeManager, TakePhoto>();
}

}  // namespace tavu
