#include <fmt/format.h>

#include <stdexcept>
#include <string>

#include "app/app.h"
#include "data/data_storage.h"
#include "engine/core/log.h"
#include "game/actors/actor_manager.h"
#include "game/character/player.h"
#include "game/modes/game_root.h"
#include "game/player/player_manager.h"
#include "server/core/request.h"
#include "server/features/gm_batch.h"
#include "server/practice_server.h"
#include "shell/deployment.h"
#include "tests/playtest/commands.h"
#include "tests/playtest/driver.h"
#include "tools/testmode/game_mode_test.h"

namespace tavu::playtest {
namespace {

bool TestModeRuns() { return GameRoot::CurrentGameMode().Get() == &GameModeTest::Instance(); }

/// Until a batch run has begun and the game has left it for another mode, whose level has started, with the
/// character's own player on the field again.
void WaitBatch(Driver& driver, const Step& step) {
  const float seconds = step.Number(0, Driver::kDefaultTimeout);
  driver.WaitUntil(TestModeRuns, "the batch battle to begin", Driver::kDefaultTimeout);
  driver.WaitUntil(
      [] {
        const Handle<GameModeBase> current = GameRoot::CurrentGameMode();
        return current && !TestModeRuns() && current->LevelStarted();
      },
      "the batch battle to end", seconds);
  if (ActorManager::Instance().player() != PlayerManager::LocalPlayer()) {
    throw std::runtime_error("the batch battle left another character in the player's place");
  }
}

/// What the practice server keeps of the character's batch runs: so many runs and, over all of them, so many
/// reports, each with health shares from 0 to 1, a result and a time within the fight's limit. Logs them.
void ExpectBatchReports(Driver& driver, const Step& step) {
  server::PracticeServer* const own = driver.Client().Server();
  if (!own) throw std::runtime_error("another server's records can't be read");
  const Ref<character_info>& me = DataStorage::Instance().my_character_info;
  if (!me) throw std::runtime_error("nobody is signed in");
  int runs = 0, reports = 0;
  std::string fault;
  own->Edit([&](server::Request& request) {
    for (const Ref<batch_battle_info>& run : server::BatchRuns(request, me->id)) {
      ++runs;
      for (const Ref<server::batch_battle_report>& report : server::BatchReports(request, run->id)) {
        ++reports;
        LogInfo("batch run {} (row {}): {} against {}, result {}, health {} and {}, {} s", run->id, run->batch_id,
                report->red_id, report->blue_id, report->result, report->red_hp, report->blue_hp, report->cost_time);
        const bool sound = report->red_hp >= 0 && report->red_hp <= 1 && report->blue_hp >= 0 && report->blue_hp <= 1 &&
                           (report->result == 0 || report->result == 1) && report->cost_time >= 0 &&
                           report->cost_time <= GameModeTest::kFightSeconds + 1;
        if (!sound && fault.empty()) fault = fmt::format("report {} of run {} is out of bounds", report->id, run->id);
      }
    }
  });
  if (!fault.empty()) throw std::runtime_error(fault);
  if (runs != step.Int(0) || reports != step.Int(1)) {
    throw std::runtime_error(fmt::format("the server keeps {} runs and {} reports", runs, reports));
  }
}

/// Points the chat demo at the practice server's socket, on the same port as its HTTP.
void ChatDemoToPracticeServer(Driver& driver, const Step&) {
  server::PracticeServer* const own = driver.Client().Server();
  if (!own) throw std::runtime_error("there is no practice server in this process");
  Deployment::Current().chatDemoUrl = fmt::format("ws://127.0.0.1:{}/", own->Port());
}

}  // namespace

void AddBatchCommands(CommandTable& commands) {
  commands.Add("wait-batch [SECONDS]", WaitBatch);
  commands.Add("expect-batch-reports RUNS REPORTS", ExpectBatchReports);
  commands.Add("chat-demo-to-practice-server", ChatDemoToPracticeServer, CommandTable::Needs::Nothing);
}

}  // namespace tavu::playtest
