#pragma once

#include <string_view>

// What the arena panels share: the keys they leave each other values under in `TD`, and numbers that more than
// one of them reads.
namespace tavu {

/// The first messages of the ladder's sub-levels and of the tower's levels, as the boards name them.
inline constexpr int kFirstSubLevel = 4307;
inline constexpr int kFirstTowerLevel = 5100;

}  // namespace tavu
