#pragma once

#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace tavu::gui {

/// A colour of the theme by name, a common name such as "red", or "#RGB", "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> FindColor(std::string_view text);

}  // namespace tavu::gui
