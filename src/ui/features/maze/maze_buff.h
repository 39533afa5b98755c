/*
 * Declares the function that registers the maze buff on the given UIHandler.
 */
#pragma once

namespace tavu {

class UIHandler;

void RegisterMazeBuff(UIHandler& handlers);

}  // namespace tavu
