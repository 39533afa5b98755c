#pragma once

#include <string_view>

namespace tavu {

/// In `TD::val`: the level of the stage whose entry opens, set by its stage cell.
inline constexpr std::string_view kStageLevelKey = "SinglePlayerStage_StageLevel";

}  // namespace tavu
