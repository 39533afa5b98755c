/*
 * Remembers which benchmark family holds the process and resets the program when another takes
 * over.
 */
#include "bench/stage.h"

#include <string>
#include <utility>

#include "tests/support/engine/program_state.h"

namespace tavu::bench {

bool Claim(std::string_view family, std::function<void()> release) {
  static std::string owner;
  static std::function<void()> releaseOwner;
  if (owner == family) return false;
  // Runs before the reset, while what the last family set up still stands.
  if (const std::function<void()> last = std::exchange(releaseOwner, {})) last();
  ProgramState::Reset();
  owner = family;
  releaseOwner = std::move(release);
  return true;
}

}  // namespace tavu::bench
