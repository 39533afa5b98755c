#pragma once

namespace tavu {

/// Registers the components of the "Showcase" scene, which puts every part of the engine on one screen.
void RegisterShowcase();

}  // namespace tavu
