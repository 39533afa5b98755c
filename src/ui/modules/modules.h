#pragma once

namespace tavu {

/// The components of the interface's own scene, and the 3D previews.
void RegisterModules();

}  // namespace tavu
