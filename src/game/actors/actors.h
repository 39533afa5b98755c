#pragma once

namespace tavu {

/// Registers the game's layers and the components of actors, the camera, effects and sound.
void RegisterActors();

}  // namespace tavu
