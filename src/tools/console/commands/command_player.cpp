#include "data/conditions/eval_manager.h"
#include "engine/core/log.h"
#include "protocol/requests.h"
#include "tools/console/commands/game_command.h"

namespace tavu {

void CommandPlayer::Register(CommandRegistry& registry) {
  registry.Add({"set player level", "Set Player Level.", &SetPlayerLevel});
  registry.Add({"set player rebirth", "Set Player Rebirth level", &SetPlayerRebirth});
  registry.Add({"set player pro", "Set Player Profession", &SetPlayerProfession});
  registry.Add({"eval", "eval", &Eval});
}

void CommandPlayer::SetPlayerLevel(const ConsoleArguments& arguments) {
  if (arguments.empty()) return LogInfo("arguments error.");
  const int level = StrictInt(arguments[0]);
  LogInfo("Set Player Level {}", level);
  if (level < 1) return LogInfo("Level must > 0");
  Protocol_gm::GMSetLevel(level);
}

void CommandPlayer::SetPlayerRebirth(const ConsoleArguments& arguments) {
  if (arguments.empty()) return LogInfo("arguments error.");
  const int reborn = StrictInt(arguments[0]);
  LogInfo("Set Player Level {}", reborn);
  if (reborn < 0) return LogInfo("Level must >= 0");
  Protocol_gm::GMSetReborn(reborn);
}

// Professions are taken in the game, so the command only checks its word.
void CommandPlayer::SetPlayerProfession(const ConsoleArguments& arguments) {
  if (arguments.empty()) return LogInfo("arguments error.");
  const int id = StrictInt(arguments[0]);
  LogInfo("Set Player Profession {}", id);
  if (id < 0) LogInfo("Id must >= 0");
}

void CommandPlayer::Eval(const ConsoleArguments& arguments) {
  if (arguments.empty()) return LogInfo("arguments error.");
  LogInfo("{}={}", arguments[0], EvalManager::DoEval(arguments[0], false));
}

}  // namespace tavu
