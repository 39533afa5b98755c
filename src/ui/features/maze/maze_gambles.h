/*
 * Declares the call by which RegisterMaze adds the maze gambles to a UIHandler.
 */
#pragma once

namespace tavu {

class UIHandler;

void RegisterMazeGambles(UIHandler& handlers);

}  // namespace tavu
