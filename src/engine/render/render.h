#pragma once

namespace tavu {

/// Registers the drawing components and the loaders of textures, meshes and models.
void RegisterRender();

}  // namespace tavu
