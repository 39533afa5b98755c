#pragma once

#include <string_view>

// What the battle panels share: the keys they leave each other values under in `TD`, and numbers that more than
// one of them reads.
namespace tavu {

/// The maze room's lesson in the small map.
inline constexpr int kMapLesson = 55;

/// The award panels lay out up to this many items in one row, and up to the larger in two.
inline constexpr int kLargeLayoutItems = 10;
inline constexpr int kSmallLayoutItems = 5;

/// The pause before a boss fight's announcement.
inline constexpr int kFightBossDelayMs = 2000;

/// In `TD::obj`: what a maze sweep brought, for the award panel.
inline constexpr std::string_view kMazeSweepIncomeKey = "TempBag_INCOME_MazeSweep";

}  // namespace tavu
