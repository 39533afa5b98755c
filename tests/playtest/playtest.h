#pragma once

#include <cstdint>
#include <string>

#include "app/app.h"

namespace tavu::playtest {

struct Options {
  AppOptions app;
  std::uint64_t seed = 1;
  std::string script;
  bool verbose = false;
  /// The device's screen in pixels, as "WIDTHxHEIGHT"; empty for the phone's 720 x 1280.
  std::string screen;
  /// `app.data_dir` is a new, empty folder, so the run keeps the journeys' fixed calendar rather than the real one:
  /// the real evening, say, opens events that the scripts don't expect.
  bool fresh_data_dir = false;
  /// What the layout check does with a fault it finds on a screen: "fail" the run, "report" it, or look "off". Empty
  /// fails on the phone's screen, for which the layout is made, and reports on another.
  std::string layout;
  /// Pictures at the device's own size, where the game renders at 720 across and the display would stretch that.
  bool fullSize = false;
};

/// Plays the script. On a failure it prints the file, the line and the reason, and returns false.
bool Play(const Options& options);

}  // namespace tavu::playtest
