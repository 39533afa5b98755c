#pragma once

namespace tavu {

class UIHandler;

/// The pets' panels and the jumps to them.
void RegisterPet(UIHandler& handlers);

}  // namespace tavu
