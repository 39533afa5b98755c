/*
 * Declares the call by which RegisterMaze adds the monster panel and its cells.
 */
#pragma once

namespace tavu {

class UIHandler;

void RegisterMazeMonster(UIHandler& handlers);

}  // namespace tavu
