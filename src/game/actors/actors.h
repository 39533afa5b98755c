#pragma once

namespace tavu {

/// Registers the components of actors and their movement.
void RegisterActors();

}  // namespace tavu
