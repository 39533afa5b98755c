#pragma once

namespace tavu {

/// Registers the modes, their hooks and the stage databases.
void RegisterModes();

}  // namespace tavu
