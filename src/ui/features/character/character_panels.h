#pragma once

namespace tavu {

class UIHandler;

/// The character's panels, its growth steps and the jumps to them.
void RegisterCharacter(UIHandler& handlers);

}  // namespace tavu
