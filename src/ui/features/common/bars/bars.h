#pragma once

namespace tavu {

class UIHandler;

void RegisterCommonBottom(UIHandler& handlers);
void RegisterCommonTop(UIHandler& handlers);
/// With the menu background.
void RegisterCommonLeft(UIHandler& handlers);

inline void RegisterBars(UIHandler& handlers) {
  RegisterCommonBottom(handlers);
  RegisterCommonTop(handlers);
  RegisterCommonLeft(handlers);
}

}  // namespace tavu
