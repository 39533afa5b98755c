#include "engine/core/log.h"
#include "protocol/requests.h"
#include "tools/console/commands/game_command.h"

namespace tavu {

void CommandPlayer::Register(CommandRegistry& registry) {
  registry.Add({"set player level", "Set Player Level.", &SetPlayerLevel});
  registry.Add({"set player rebirth", "Set Player Rebirth level", &SetPlayerRebirth});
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

}  // namespace tavu
