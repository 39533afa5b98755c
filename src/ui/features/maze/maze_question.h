/*
 * Declares the registration of the quiz panel and its two result panels.
 */
#pragma once

namespace tavu {

class UIHandler;

void RegisterMazeQuestion(UIHandler& handlers);

}  // namespace tavu
