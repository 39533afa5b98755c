#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "bench/stage.h"
#include "data/data_manager.h"
#include "game/player/system_unlock_manager.h"
#include "game/tips/tips_manager.h"
#include "shell/time_manager.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"

namespace tavu {
namespace {

constexpr int kItems = 1000;
/// Past the 0.1 s that the manager gathers store changes for, so that each step judges the queue once.
constexpr float kOnePass = 0.12f;

/// A reply of 1,000 unworn pieces of equipment, with the amount of one of them changed by `round`.
std::string Items(int round) {
  const auto& equipment = PrototypeStorage::Instance().dict_equip_config;
  const std::vector<int> ids = equipment.Keys();
  std::string rows;
  for (int i = 0; i < kItems; ++i) {
    rows += fmt::format(R"({}{{"id": {}, "character_id": 1, "item_id": {}, "bag": 1, "amount": {}}})",
                        i == 0 ? "" : ",", i + 1, ids[i % ids.size()], i == 0 ? 1 + round % 2 : 1);
  }
  return MakeReply({{"item_info", "[" + rows + "]"}});
}

void Prepare() {
  if (bench::Claim("tips")) {
    InstallLocalPlayer();
    SystemUnlockManager::Clear();
    TimeManager::SyncServerTime("2030-06-10 12:00:00");
    TipsManager::Instance().CreateTipsDict();
    // The equipment guide is done, so that the bag's pieces are weighed against what is worn.
    BindReply({{"guide_info", R"([{"character_id": 1, "group": 39}])"}});
    DataManager::parseServerData(Items(0), "ItemList");
    StepSeconds(kOnePass);
  }
}

/// Budget: 2 ms. A reply of the bag, bound, and the red dots that follow it judged and counted.
void StoreChangeWithAllDotsLive(benchmark::State& state) {
  Prepare();
  std::vector<std::string> replies = {Items(1), Items(2)};
  int round = 0;
  for (auto _ : state) {
    DataManager::parseServerData(replies[++round % 2], "ItemList");
    StepSeconds(kOnePass);
  }
  state.counters["lit"] = TipsManager::Instance().getTipsValue("1011");
}
BENCHMARK(StoreChangeWithAllDotsLive)->Unit(benchmark::kMillisecond);

/// What the two parts above cost without the red dots: the binding, and frames with an empty queue.
void StoreChangeWithoutDots(benchmark::State& state) {
  Prepare();
  TipsManager::Instance().UnRegisterServerEvents();
  std::vector<std::string> replies = {Items(1), Items(2)};
  int round = 0;
  for (auto _ : state) {
    DataManager::parseServerData(replies[++round % 2], "ItemList");
    StepSeconds(kOnePass);
  }
  TipsManager::Instance().RegisterServerEvents();
}
BENCHMARK(StoreChangeWithoutDots)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavu
