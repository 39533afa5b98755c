#pragma once

#include <string_view>

namespace tavu {

/// The steps that a running highlight has left, a list of (item id, amount); there exactly while one runs. The panel
/// removes it to stop the highlight.
inline constexpr std::string_view kPlayLotteryKey = "Play_lottery";
/// The timer of the highlight's next step.
inline constexpr std::string_view kPlayLotteryFxTimer = "PlaylotteryFx_InActivityMain";

}  // namespace tavu
