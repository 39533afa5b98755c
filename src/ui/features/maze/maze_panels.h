#pragma once

namespace tavu {

class UIHandler;

/// The maze's panels and the jumps to them.
void RegisterMaze(UIHandler& handlers);

}  // namespace tavu
