#pragma once

#include "ui/features/lobby/lobby_scene.h"

namespace tavu {

/// Selects a tab of the bottom bar as a press would. "u2u_change-main-menu" announces each change with the new tab.
void JumpToMainMenu(UIEnum_MainMenu tab);

}  // namespace tavu
