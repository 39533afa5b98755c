#pragma once

#include <string_view>

namespace tavu {

class UIHandler;

/// The floor whose loot the loot detail shows, as a floor number.
inline constexpr std::string_view kLootDetailFloorKey = "MazeLootDetail_InSelectMaze";

void RegisterSelectMaze(UIHandler& handlers);

}  // namespace tavu
