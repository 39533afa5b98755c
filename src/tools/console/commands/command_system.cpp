#include "engine/core/log.h"
#include "engine/core/text.h"
#include "protocol/requests.h"
#include "tools/console/commands/game_command.h"
#include "tools/console/console_window.h"
#include "tools/meters/error_display.h"
#include "tools/meters/meters.h"

namespace tavu {

void CommandSystem::Register(CommandRegistry& registry) {
  registry.Add({"protocol panel", "Open Close Debug Panel", [](const ConsoleArguments& arguments) {
                  if (!arguments.empty()) ConsoleWindow::Instance().SetDebugPanel(arguments[0] != "off");
                }});
  registry.Add({"debug log", "debug log", [] {
                  const Handle<ErrorDisplay> display = DebugLogDisplay();
                  display->Log = !display->Log;
                }});
  registry.Add({"time forward", "time forward time(minute)", &TimeForward});
  registry.Add({"finish adventure", "finish adventure", &FinishAdventure});
  registry.Add({"gmsave", "gmsave", &GMSave});
}

void CommandSystem::TimeForward(const ConsoleArguments& arguments) {
  int time = 0, reset = 0;
  if (arguments.size() == 2) {
    time = LenientInt(arguments[0]);
    reset = LenientInt(arguments[1]);
  } else if (arguments.size() == 1) {
    const std::vector<std::string> parts = Split(arguments[0], ',');
    time = StrictInt(parts[0]);
    reset = parts.size() > 1 ? StrictInt(parts[1]) : 0;
  } else {
    return;
  }
  LogInfo("Time forward {} {}", time, reset);
  Protocol_gm::GMTimeForward(time, reset);
}

void CommandSystem::FinishAdventure(const ConsoleArguments&) { Protocol_gm::GMFinishAdventure(1); }

void CommandSystem::GMSave(const ConsoleArguments& arguments) {
  Protocol_gm::GMSaveProfile(0, arguments.empty() ? "default" : arguments[0]);
}

}  // namespace tavu
