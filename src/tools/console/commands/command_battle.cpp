#include "engine/core/log.h"
#include "protocol/requests.h"
#include "tools/console/commands/game_command.h"

namespace tavu {

void CommandBattle::Register(CommandRegistry& registry) {
  registry.Add({"set stage id", "Set Current Stage By Id", &SetStageId});
}

void CommandBattle::SetStageId(const ConsoleArguments& arguments) {
  if (arguments.empty()) return;
  const int id = StrictInt(arguments[0]);
  LogInfo("set stage {}", id);
  Protocol_gm::GMJumpStage(id);
}

}  // namespace tavu
