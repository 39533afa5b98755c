#pragma once

#include <string_view>

namespace tavu {

/// In `TD::val`: the id of the stage to sweep, which the sweep count takes when it sends the sweep.
inline constexpr std::string_view kSweepStageKey = "SweepStage_SelectSweepNum";

}  // namespace tavu
