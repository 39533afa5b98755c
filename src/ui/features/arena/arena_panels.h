#pragma once

namespace tavu {

class UIHandler;

/// The arena's panels and the jumps to them.
void RegisterArena(UIHandler& handlers);
void RegisterMapArenaMain(UIHandler& handlers);

}  // namespace tavu
