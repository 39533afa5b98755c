#pragma once

#include <array>
#include <cstdint>

#include "engine/core/ordered_map.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"

namespace tavu {

class ActorStat;
struct StatsChangeEventArgs;

/// A scratch component for test scenes: as its scene starts, it writes its buffer to the log, has the activities
/// follow the stores and starts the configuration tables, so that a scene of its own has the activities of the tables.
/// Its other members are places to try code in.
class TestCommand final : public Component {
  TAVU_REFLECTED(TestCommand);

  /// The console's "test".
  static void Command() {}
  void Test() {}
  /// Yields once and ends.
  Routine testJob();
  /// A handler for a stat's change: the change then reads as to 0. Null is left alone.
  void TestCommand_OnEvent(StatsChangeEventArgs* arg);

  /// All zero but its first byte once started, an "l".
  std::array<std::uint8_t, 100> testArr{};
  /// Read in every frame, inside the sample "test Performance 1".
  OrderedMap<int, Ref<ActorStat>> dicts;
  Signal<StatsChangeEventArgs*> OnEvent;

 private:
  void OnStarted() override;
  void Update() override;
};

}  // namespace tavu
