#pragma once

#include <string>
#include <vector>

#include "engine/core/reflected.h"

namespace tavu {

/// A bus or a volume group.
struct FaderSpec {
  TAVU_REFLECTED_STRUCT(FaderSpec);

  std::string path;
  /// The bus or volume group that it feeds, declared before it; or none.
  std::string output;
};

struct EventSpec {
  TAVU_REFLECTED_STRUCT(EventSpec);

  std::string path;
  /// Each start plays the next of these in turn.
  std::vector<std::string> files;
  std::string bus;
  float volume = 1;
  bool loop = false;
  /// Seconds that a stop takes when it may fade.
  float fade_out = 0;
  /// The distance from the listener at which it falls silent; 0 for a sound that has no place.
  float range = 0;
};

/// One of the JSON files that make up a bank (docs/audio.md).
struct BankFile {
  TAVU_REFLECTED_STRUCT(BankFile);

  std::vector<FaderSpec> faders;
  std::vector<EventSpec> events;
};

}  // namespace tavu
