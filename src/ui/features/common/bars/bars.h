#pragma once

namespace tavu {

class UIHandler;

void RegisterBottomBar(UIHandler& handlers);
void RegisterTopBar(UIHandler& handlers);
/// With the menu background.
void RegisterLeftBar(UIHandler& handlers);

}  // namespace tavu
