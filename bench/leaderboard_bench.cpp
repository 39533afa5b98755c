// The leaderboards on the whole client, as the play-test driver runs it: each visit of the ladders' tab builds the
// podium's players anew, returning those it built before, so that fifty visits leave as many players alive as one.
#include <SDL2/SDL_hints.h>
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/character/player.h"
#include "shell/object_pool.h"
#include "tests/playtest/commands.h"
#include "tests/playtest/driver.h"
#include "tests/playtest/error_watch.h"
#include "tests/support/engine/temp_data_folder.h"

namespace tavu {
namespace {

/// The same fixed start as the play-test driver's.
constexpr std::int64_t kStartMilliseconds = 1'749'038'400'000;
constexpr int kVisits = 50;

int LivePlayers() { return static_cast<int>(ObjectPool<Player>::Instance().UsingObjects().size()); }

/// A visit of the ladders' tab and back to the power board; its figure is the CPU time of one. The counters give the
/// players alive after the first visit and after the fiftieth.
void LeaderboardTabSwitches(benchmark::State& state) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  Random::Seed(1);
  Time::StepDateFrom(kStartMilliseconds);
  // The pools list what they hand out only when asked to.
  PoolManager::DebugObjectPool = true;
  TempDataFolder data;
  playtest::ErrorWatch errors;
  playtest::Driver driver{{}, errors};
  driver.StartGame();
  playtest::PlayLines(driver, {"new-character", "level 20", "wait 5", "tap CommonBottom 1 0", "wait-panel MajorMain",
                               "tap MajorMain 1 1", "wait-panel RankMain"});
  const auto visit = [&] {
    playtest::PlayLines(driver, {"tap RankMain 3 3", "expect-shown ItemArenaRank 1", "wait 1", "tap RankMain 3 0",
                                 "expect-shown RankMain 8", "wait 1"});
  };
  visit();
  const int afterOne = LivePlayers();
  for (auto _ : state) visit();
  const int afterAll = LivePlayers();
  state.counters["live_after_one"] = afterOne;
  state.counters["live_after_fifty"] = afterAll;
  if (afterAll != afterOne) state.SkipWithError("the visits left players behind");
}
BENCHMARK(LeaderboardTabSwitches)->Iterations(kVisits - 1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavu
