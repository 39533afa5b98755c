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
};

/// Plays the script. On a failure it prints the file, the line and the reason, and returns false.
bool Play(const Options& options);

}  // namespace tavu::playtest
