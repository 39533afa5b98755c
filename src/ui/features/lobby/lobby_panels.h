#pragma once

namespace tavu {

class UIHandler;

/// The scenes' entry, the lobby's scene, its town and the main menu.
void RegisterLobby(UIHandler& handlers);

// Shared by the sources of this folder.

void RegisterItemMajorMainMenu(UIHandler& handlers);
void RegisterMajorMain(UIHandler& handlers);

void ShowNotOpenYet();

}  // namespace tavu
