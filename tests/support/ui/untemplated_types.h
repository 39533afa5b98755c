#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ui/framework/panel_catalogue.h"

namespace tavu {

/// Up to `count` panel types that the loaded content gives no template, each known by one template name
/// (`UntemplatedName`). A test's stand-in templates take these, so that no content that lands later can clash with
/// them.
std::vector<UIPanelType> UntemplatedTypes(std::size_t count);
/// The same among types that a list may hold as its items: no dialogs.
std::vector<UIPanelType> UntemplatedItemTypes(std::size_t count);
/// The template name that such a type is known by.
inline const std::string& UntemplatedName(UIPanelType type) { return UICatalogue::GetPrefabNames(type).front(); }

}  // namespace tavu
