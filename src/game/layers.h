#pragma once

namespace tavu {

/// Names the game's layers, which content and code then find by name.
void DefineGameLayers();

}  // namespace tavu
