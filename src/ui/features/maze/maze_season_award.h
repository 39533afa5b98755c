/*
 * Declares the registration of the season award panel and its rows.
 */
#pragma once

namespace tavu {

class UIHandler;

void RegisterMazeSeasonAward(UIHandler& handlers);

}  // namespace tavu
