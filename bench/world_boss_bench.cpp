#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "bench/stage.h"
#include "engine/scene/world.h"
#include "game/rules/campaign/world_boss_rules.h"
#include "shell/time_manager.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/frames.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

constexpr int kRanks = 1000;
constexpr int kRankingSlot = 28;

void Prepare() {
  if (bench::Claim("world boss")) {
    StartUi();
    AddTableRows("world_boss_config", R"([{"id": 1, "start_time": "12:00", "alive_time": 60},
        {"id": 2, "start_time": "20:00", "alive_time": 60}])");
    TimeManager::SyncServerTime("2030-06-10 12:30:00");
    // Delivered in reverse, the worst order for the exchange sort.
    std::string rows;
    for (int i = 0; i < kRanks; ++i) {
      rows += fmt::format(R"({}{{"character_id": {}, "rank": {}, "total_damage": {}}})", i == 0 ? "" : ",", i + 2,
                          kRanks - i, 1000 * i);
    }
    BindReply({{"character_info", R"({"id": 1})"},
               {"world_boss_rank_info", "[" + rows + "]"},
               {"world_boss_info", R"([{"id": 1, "hp_left": 5000, "hp_max": 10000}])"}});
  }
}

/// Budget: 0.1 ms. What the world boss panel asks of the schedule in a frame: the shown boss and its countdowns.
void WorldBossScheduleFrame(benchmark::State& state) {
  Prepare();
  for (auto _ : state) {
    benchmark::DoNotOptimize(UIFeatureWorldBoss::GetShowWorldBossConfigId());
    benchmark::DoNotOptimize(UIFeatureWorldBoss::GetNextWorldBossRefreshTime());
    if (const auto running = UIFeatureWorldBoss::GetCurrentStartWorldBoss()) {
      benchmark::DoNotOptimize(UIFeatureWorldBoss::GetCurrentWorldBossRunAwayTime(*running));
    }
  }
}
BENCHMARK(WorldBossScheduleFrame)->Unit(benchmark::kMicrosecond);

/// Budget: 0.1 ms. The world boss panel's own frame while the boss runs: the schedule, the buttons and the countdown.
void WorldBossPanelFrame(benchmark::State& state) {
  Prepare();
  const Ref<UIBinder> panel = UIHub::LoadUI<UIBinder>(UIPanelType::WorldBoss);
  World::Step(kTestFrameSeconds);
  for (auto _ : state) panel->OnUpdate();
  panel->Close();
  World::Step(kTestFrameSeconds);
}
BENCHMARK(WorldBossPanelFrame)->Unit(benchmark::kMicrosecond);

/// A ranking of 1,000 rows read from the store and sorted.
void WorldBossRankingSort(benchmark::State& state) {
  Prepare();
  for (auto _ : state) benchmark::DoNotOptimize(UIFeatureWorldBoss::GetWorldBossRankLst().size());
}
BENCHMARK(WorldBossRankingSort)->Unit(benchmark::kMillisecond);

/// Budget: 8 ms. The same ranking sorted and handed to the panel's list, which shows its first rows that frame.
void WorldBossRankingListed(benchmark::State& state) {
  Prepare();
  const Ref<UIBinder> panel = UIHub::LoadUI<UIBinder>(UIPanelType::WorldBoss);
  World::Step(kTestFrameSeconds);
  for (auto _ : state) {
    panel->onUpdateLst(kRankingSlot, UIFeatureWorldBoss::GetWorldBossRankLst());
    World::Step(kTestFrameSeconds);
  }
  panel->Close();
  World::Step(kTestFrameSeconds);
}
BENCHMARK(WorldBossRankingListed)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavu
