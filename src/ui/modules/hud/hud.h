#pragma once

namespace tavu {

/// Registers the HUD's components, and gives the hub its notice queue.
void RegisterHud();

}  // namespace tavu
