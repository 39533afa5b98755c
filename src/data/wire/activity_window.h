#pragma once

namespace tavu::ActivityWindow {

/// The values of `activity_config::use_count_down`: the activity runs between its dates, for `count_down` minutes from
/// the character's creation, or between its dates with a countdown to its end. Unscoped, since the table carries them
/// as plain numbers; a file takes them with `using enum ActivityWindow::Kind`.
enum Kind : int { kFixed = 0, kFromCreation = 1, kFixedWithCountdown = 2 };

}  // namespace tavu::ActivityWindow
