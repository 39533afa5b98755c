#pragma once

namespace tavu {

/// Registers the game's types, databases and layers. Call it once, after the lower layers' own.
void RegisterGame();

}  // namespace tavu
