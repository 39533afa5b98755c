#include <benchmark/benchmark.h>

#include "tests/support/ui/covered_screen.h"

namespace tavu {
namespace {

/// One placement of two boxes and a strip together over a screen covered everywhere: the slowest a notice's frame
/// gets. The argument is the screen's width, a phone held upright at 720 and a wide one at 2276.
void NoticesPlacedOverACoveredScreen(benchmark::State& state) {
  const float width = static_cast<float>(state.range(0));
  const CoveredScreen covered({width, width < 1000 ? 1280.f : 1080.f});
  for (auto _ : state) benchmark::DoNotOptimize(NoticePlaces::PlaceTogether(covered.boxes, covered.screen));
}
BENCHMARK(NoticesPlacedOverACoveredScreen)->Arg(720)->Arg(2276)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavu
