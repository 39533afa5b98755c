#pragma once

namespace tavu::TipsManager {

/// Builds the table of red-dot counters for the current player.
void CreateTipsDict();

}  // namespace tavu::TipsManager
