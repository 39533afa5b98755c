/*
 * Logs a fixed buffer, registers the activities' server events and starts the configuration tables
 * when the scene starts, then walks its stat table once per frame inside a named sample.
 */
#include "tools/testscenes/test_command.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "game/character/stats/actor_stat.h"
#include "game/player/activities.h"
#include "protocol/config_sync.h"
#include "shell/game_debug.h"

namespace tavu {
namespace {

constexpr std::uint8_t kFirstByte = 108;

}  // namespace

TAVU_REFLECT(TestCommand, Component);

Routine TestCommand::testJob() { co_await NextFrame(); }

void TestCommand::TestCommand_OnEvent(StatsChangeEventArgs* arg) {
  if (arg) arg->FinalValue = 0;
}

void TestCommand::OnStarted() {
  testArr[0] = kFirstByte;
  // The whole buffer, read as text: its letter and then the zeros.
  LogInfo(std::string(testArr.begin(), testArr.end()));
  ActivityManager::Instance().RegisterServerEvents();
  DataManager::initPrototype(true);
}

void TestCommand::Update() {
  GameDebug::BeginSample("test Performance 1");
  // The loop does nothing with the stats; going through the map is the work being sampled, so it
  // must stay between the two calls.
  for (const auto& [id, stat] : dicts) static_cast<void>(stat);
  GameDebug::EndSample();
}

}  // namespace tavu
