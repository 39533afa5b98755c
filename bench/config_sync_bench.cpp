#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <time.h>

#include <algorithm>
#include <vector>

#include "bench/stage.h"
#include "protocol/config_sync.h"
#include "tests/support/engine/frames.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

constexpr std::size_t kTableBytes = 20 << 20;

double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

/// An item table of about 20 MB, each row a little different so that nothing compresses to nothing.
std::string LargeItemTable() {
  std::string rows = "[";
  for (int id = 1; rows.size() < kTableBytes; ++id) {
    rows += fmt::format(R"({}{{"id": {}, "name": "Traveller's rope {}", "desc": "A coil of hemp rope, knotted every )"
                        R"(arm's length; the {}th of its kind that the quartermaster has sold.", "quality": {}}})",
                        id == 1 ? "" : ",", id, id, id, id % 6);
  }
  return rows + "]";
}

/// Budget: no frame of the main thread over 8 ms while 20 MB of tables are downloaded, stored and bound.
void SynchroniseTwentyMegabytes(benchmark::State& state) {
  bench::Claim("config sync");
  LiveServer server;
  server.options.tables["item_config"] = LargeItemTable();
  server.Restart();
  std::vector<double> frames;
  for (auto _ : state) {
    frames.clear();
    DataManager::initPrototype(true);
    while (DataManager::IsSynchronising()) {
      const double start = ThreadMilliseconds();
      StepFrames();
      frames.push_back(ThreadMilliseconds() - start);
    }
  }
  std::ranges::sort(frames);
  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["longest_ms"] = frames.back();
  state.counters["second_ms"] = frames.size() > 1 ? frames[frames.size() - 2] : 0;
}
BENCHMARK(SynchroniseTwentyMegabytes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavu
