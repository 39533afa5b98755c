#pragma once

#include <string>

#include "ui/framework/panel.h"

namespace tavu {

/// Registers every layer up to the interface and starts that with no panel open. A missing template, sprite or slot is
/// logged as an error from then on.
void StartUi();

/// Opens a panel and steps until it has opened. Throws if it can't be loaded.
UIHolder& OpenPanel(UIPanelType type, std::string_view prefabName = {});
/// What a slot's text reads, without tags.
std::string TextOf(const UIHolder& view, int slot);
/// Raises an event as a click on the view's button would.
void Click(UIHolder& view, int eventID);

}  // namespace tavu
