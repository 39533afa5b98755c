#pragma once

namespace tavu {

class UIHandler;

/// The panels and components from the splash to the lobby's main menu.
void RegisterLogin(UIHandler& handlers);

}  // namespace tavu
