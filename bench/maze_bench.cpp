#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "data/data_storage.h"
#include "game/rules/maze/seek_path.h"
#include "tests/support/data/stores.h"

namespace tavu {
namespace {

constexpr int kSide = 30;

/// Budget: 2 ms. A tap on the maze map searches the floor for a way; here a fully opened 30 x 30 floor, corner to
/// corner, the longest way there is.
void MazePathSearchOverAnOpenFloor(benchmark::State& state) {
  [[maybe_unused]] static const bool prepared = [] {
    std::string rows;
    for (int index = 1; index <= kSide * kSide; ++index) {
      rows += fmt::format(R"({}{{"character_id": 1, "index": {}, "open": 1}})", index == 1 ? "" : ",", index);
    }
    BindReply({{"maze_room_info", "[" + rows + "]"}});
    return true;
  }();
  for (auto _ : state) {
    UIFeatureSeekPath::AStar search;
    search.initMap(kSide, kSide, 0, 0, kSide - 1, kSide - 1);
    benchmark::DoNotOptimize(search.GetWays());
  }
}
BENCHMARK(MazePathSearchOverAnOpenFloor)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavu
