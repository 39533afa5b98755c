#include "game/game.h"

#include <utility>

#include "engine/scene/layers.h"
#include "game/actors/actors.h"
#include "game/actors/audio/audio_manager.h"
#include "game/actors/camera/camera_character.h"
#include "game/actors/effects/effect_manager.h"
#include "game/character/register_characters.h"
#include "shell/shell.h"

namespace tavu {
namespace {

void DefineLayers() {
  constexpr int kFirstGameLayer = 8;
  int layer = kFirstGameLayer;
  for (const char* name :
       {"Player", "Monster", "Pet", "UIModel", "ModelUI", "ClipNear", "Collision", "Walkable", "Unwalkable"}) {
    Layers::Define(layer++, name);
  }
}

}  // namespace

void RegisterGame() {
  static bool registered = false;
  if (std::exchange(registered, true)) return;
  RegisterShell();
  DefineLayers();
  RegisterCharacters();
  RegisterActors();
  RegisterCamera();
  RegisterEffects();
  RegisterGameAudio();
}

}  // namespace tavu
