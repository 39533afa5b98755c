#pragma once

#include <string_view>

namespace tavu {

/// In `TD::obj`: the `Stage` whose boss the boss details show, taken when they open.
inline constexpr std::string_view kBossStageKey = "BossId_LevelInfo";

}  // namespace tavu
