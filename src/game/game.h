#pragma once

namespace tavu {

/// Registers the shell and the game's types, databases and layers. Later calls do nothing.
void RegisterGame();

}  // namespace tavu
