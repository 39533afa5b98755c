/*
 * Declares the function that registers the maze's chest panels on a UIHandler.
 */
#pragma once

namespace tavu {

class UIHandler;

void RegisterMazeChests(UIHandler& handlers);

}  // namespace tavu
