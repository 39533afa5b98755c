#include "engine/core/text.h"
#include "protocol/requests.h"
#include "tools/console/commands/game_command.h"

namespace tavu {

void CommandSystem::Register(CommandRegistry& registry) {
  registry.Add({"time forward", "time forward time(minute)", &TimeForward});
  registry.Add({"finish adventure", "finish adventure", &FinishAdventure});
  registry.Add({"gmsave", "gmsave", &GMSave});
}

void CommandSystem::TimeForward(const ConsoleArguments& arguments) {
  if (arguments.size() == 2) return Protocol_gm::GMTimeForward(LenientInt(arguments[0]), LenientInt(arguments[1]));
  if (arguments.size() != 1) return;
  const std::vector<std::string> parts = Split(arguments[0], ',');
  const int time = StrictInt(parts[0]);
  const int reset = parts.size() > 1 ? StrictInt(parts[1]) : 0;
  Protocol_gm::GMTimeForward(time, reset);
}

void CommandSystem::FinishAdventure(const ConsoleArguments&) { Protocol_gm::GMFinishAdventure(1); }

void CommandSystem::GMSave(const ConsoleArguments& arguments) {
  Protocol_gm::GMSaveProfile(0, arguments.empty() ? "default" : arguments[0]);
}

}  // namespace tavu
