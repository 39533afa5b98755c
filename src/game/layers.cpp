#include "game/layers.h"

#include <array>

#include "engine/scene/layers.h"

namespace tavu {

void DefineGameLayers() {
  // The layers below this one are the engine's and the shell's.
  constexpr int kFirstLayer = 8;
  constexpr std::array kNames{
      "Player",    "Monster", "Pet", "Collision", "Walkable", "Unwalkable",
      "UIModel",    // Figures shown in panels.
      "ModelUI",    // The stages that they stand on.
      "ClipNear",   // Small scenery, drawn only near the camera.
      "OverlayFx",  // Effects drawn over the whole scene.
      "HUD",        // Bars and numbers drawn over those.
      "Coin",       // Rewards flying over the UI.
  };
  int layer = kFirstLayer;
  for (const char* name : kNames) Layers::Define(layer++, name);
}

}  // namespace tavu
