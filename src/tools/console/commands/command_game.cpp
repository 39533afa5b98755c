#include "shell/game_debug.h"
#include "tools/console/commands/game_command.h"

namespace tavu {

void CommandGame::Register(CommandRegistry& registry) { registry.Add({"game speed", "", &SetGameSpeed}); }

void CommandGame::SetGameSpeed(const ConsoleArguments& arguments) {
  if (arguments.empty()) return;
  GameDebug::SetGameSpeed(LenientFloat(arguments[0]));
}

}  // namespace tavu
