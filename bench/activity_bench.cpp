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

constexpr int kActivities = 100, kQuestsEach = 10;
constexpr int kFirstActivity = 5000;
/// Past the 0.1 s that the manager gathers store changes for, so that each step judges the queue once.
constexpr float kOnePass = 0.12f;

/// The events' tab: 100 running activities of 10 quests each, every quest free to claim.
void AddActivities() {
  std::string activities, quests;
  for (int a = 0; a < kActivities; ++a) {
    const int id = kFirstActivity + a;
    activities += fmt::format(
        R"({}{{"id": {}, "catalog": 1, "type_enum": 10, "task_filter": 101, "name": "Event {}",
            "starttime": "2024-01-01 05:00:00", "expiretime": "2031-01-01 05:00:00",
            "visible_start_time": "2024-01-01 05:00:00", "visible_end_time": "2031-01-01 05:00:00"}})",
        a == 0 ? "" : ",", id, a);
    for (int q = 0; q < kQuestsEach; ++q) {
      quests +=
          fmt::format(R"json({}{{"id": {}, "activity_id": {}, "quest_type": 114, "limit": 1, "award": "(1,10)"}})json",
                      a == 0 && q == 0 ? "" : ",", id * 100 + q, id);
    }
  }
  AddTableRows("activity_config", "[" + activities + "]");
  AddTableRows("activity_quest_config", "[" + quests + "]");
}

/// A reply of the claims made, with one quest claimed or not by `round`.
std::string Claims(int round) {
  const std::string claim = fmt::format(
      R"([{{"id": 1, "character_id": 1, "activity_id": {0}, "activity_quest_id": {1}, "complete_count": {2},
            "end_time": "2031-01-01 05:00:00"}}])",
      kFirstActivity, kFirstActivity * 100, round % 2);
  return MakeReply({{"activity_quest_info", claim}});
}

void Prepare() {
  if (bench::Claim("activity")) {
    InstallLocalPlayer();
    SystemUnlockManager::Clear();
    TimeManager::SyncServerTime("2030-06-10 12:00:00");
    AddActivities();
    TipsManager::Instance().CreateTipsDict();
    DataManager::parseServerData(Claims(0), "ActivityQuestCommit");
    StepSeconds(kOnePass);
  }
}

/// Budget: 2 ms. A claim's reply, bound, and the red dots of a thousand activity quests that follow it judged and
/// counted.
void ActivityClaimWithAllDotsLive(benchmark::State& state) {
  Prepare();
  const std::vector<std::string> replies = {Claims(1), Claims(2)};
  int round = 0;
  for (auto _ : state) {
    DataManager::parseServerData(replies[++round % 2], "ActivityQuestCommit");
    StepSeconds(kOnePass);
  }
  state.counters["lit"] = TipsManager::Instance().getTipsValue("108");
}
BENCHMARK(ActivityClaimWithAllDotsLive)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavu
