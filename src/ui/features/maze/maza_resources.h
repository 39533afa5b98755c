/*
 * Declares the call that hooks the MazaResources panel into a UIHandler.
 */
#pragma once

namespace tavu {

class UIHandler;

void RegisterMazaResources(UIHandler& handlers);

}  // namespace tavu
