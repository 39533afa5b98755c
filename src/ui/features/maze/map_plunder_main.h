/*
 * Declares one registration function, whose UIHandler is only forward-declared here.
 */
#pragma once

namespace tavu {

class UIHandler;

void RegisterMapPlunderMain(UIHandler& handlers);

}  // namespace tavu
