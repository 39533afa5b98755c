#pragma once

namespace tavu::gui {

/// Registers the toolkit's components, its assets and its frame hooks.
void RegisterGui();

}  // namespace tavu::gui
