#pragma once

namespace tavu {

class UIHandler;

void RegisterBottomBar(UIHandler& handlers);
void RegisterTopBar(UIHandler& handlers);
/// With the menu background.
void RegisterLeftBar(UIHandler& handlers);

inline void RegisterBars(UIHandler& handlers) {
  RegisterBottomBar(handlers);
  RegisterTopBar(handlers);
  RegisterLeftBar(handlers);
}

}  // namespace tavu
