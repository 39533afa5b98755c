#pragma once

#include <array>
#include <cstdint>

#include "engine/scene/component.h"

namespace tavu {

/// A scratch component for test scenes: as its scene starts, it writes its buffer to the log, has the activities
/// follow the stores and starts the configuration tables, so that a scene of its own has the activities of the tables.
class TestCommand final : public Component {
  TAVU_REFLECTED(TestCommand);

  /// All zero but its first byte once started, an "l".
  std::array<std::uint8_t, 100> testArr{};

 private:
  void OnStarted() override;
};

}  // namespace tavu
