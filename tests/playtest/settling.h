#pragma once

#include <string>

namespace tavu::playtest {

/// What keeps the link from being idle: a request in flight or waiting for its retry, a block, the indicator. Empty
/// when idle.
std::string BusyLink();
/// What is still moving on the screen or keeping it from its next look: the link, the loading screen, the game view's
/// cover between two levels, the fog or the light catching up with the camera, the clouds of the camera's travel, a
/// panel opening or closing, a widget's state clip playing or still to play, a gliding list or one still building its
/// items, items flying to the bag, the banner of a stage's start or of a boss's arrival, a currency's figure counting
/// to its amount. Empty when nothing is.
std::string StillMoving();
/// The notices that pass over the screen and close by themselves: the value tips, the one-line tips and the board's
/// lines. Empty when none shows.
std::string PassingNotices();

}  // namespace tavu::playtest
