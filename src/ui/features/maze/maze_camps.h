/*
 * Declares the function that registers the maze's camp panels on a UIHandler.
 */
#pragma once

namespace tavu {

class UIHandler;

void RegisterMazeCamps(UIHandler& handlers);

}  // namespace tavu
