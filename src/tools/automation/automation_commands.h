#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "tools/automation/automation_manager.h"

namespace tavu {

class UIButton;
enum class UIPanelType;

/// Values of `automation_command_config::command_type`: carried and exported, never used to choose the kind.
enum class ENUM_AUTOMATION_COMMAND {
  ENUM_AUTOMATION_COMMAND_COMMAND_NONE = 0,
  ENUM_AUTOMATION_COMMAND_COMMAND_PROTOCOL = 1,
  ENUM_AUTOMATION_COMMAND_COMMAND_UI_CLICK = 2,
  ENUM_AUTOMATION_COMMAND_COMMAND_UI_ACTION = 3,
  ENUM_AUTOMATION_COMMAND_COMMAND_CONTROL = 4,
  ENUM_AUTOMATION_COMMAND_COMMAND_INPUT = 5,
  ENUM_AUTOMATION_COMMAND_COMMAND_TASK = 6,
  ENUM_AUTOMATION_COMMAND_COMMAND_CONSOLE = 7,
  ENUM_AUTOMATION_COMMAND_COMMAND_LOG = 8,
  ENUM_AUTOMATION_COMMAND_COMMAND_CUSTOM = 9,
};

/// What a failed command does (`interrput`); any other value goes on like `GoOn`.
enum class AutomationFailure { GoOn = 0, AskTester = 1, AskTesterToRetry = 4, Pause = 5 };

// The command kinds. Each one's `Execute` is true when it took the command and started it; it then reports the end to
// the runner, with the start it answers, unless the tester's answer ends it.

namespace AutomationCommand {
/// Runs one command row with the first kind that takes it. A command that no kind takes is done, unless it names a
/// kind's command wrongly, which fails with the reason.
void TryCommand(const automation_command_config& row);
bool ExecuteCommand(const automation_command_config& row);
void CommandDone(CommandRun run);
void CommandFailed(CommandRun run, std::string_view text);
}  // namespace AutomationCommand

namespace AutomationCommandProtocol {
/// Sends an operation of the operation table; the reply ends the command.
bool Execute(const automation_command_config& row);
void CommandDone(CommandRun run);
/// With the description of the server's last error.
void CommandFailed(CommandRun run);
}  // namespace AutomationCommandProtocol

namespace AutomationCommandUIClick {
bool Execute(const automation_command_config& row);
/// "Click Panel,Button,ListPosition", "Click Panel,Button" or "Click Button": presses the first such button that is
/// active and enabled. False when the text is no click, or no button was pressed.
bool ExecuteString(std::string_view text);
std::vector<Handle<UIButton>> getButtonsByName(std::string_view panel, std::string_view button, int index);
/// The panel's event names by event id, from an open view of it; empty when none is open.
std::vector<std::string> GetEventsNameList(UIPanelType panel);
bool isNumberic(std::string_view text, int& value);
/// Whether the command string is a click at all, and so a click that pressed nothing is still done.
bool IsClick(std::string_view text);
}  // namespace AutomationCommandUIClick

namespace AutomationCommandUIAction {
bool Execute(const automation_command_config& row);
}

namespace AutomationCommandPlayControl {
bool Execute(const automation_command_config& row);
}

namespace AutomationCommandInput {
bool Execute(const automation_command_config& row);
}

namespace AutomationCommandLink {
bool Execute(const automation_command_config& row);
/// Plays the task inside the current one; false, after a failure report, when there is no such task to play.
bool LinkTask(std::string_view id, CommandRun run);
}  // namespace AutomationCommandLink

namespace AutomationCommandConsole {
inline bool wait_callback = false;
inline bool Execute(const automation_command_config&) { return false; }
void CommandDone(CommandRun run);
void CommandFailed(CommandRun run);
}  // namespace AutomationCommandConsole

namespace AutomationCommandLog {
/// Saves the row's log text on the server; done at once.
bool Execute(const automation_command_config& row);
}  // namespace AutomationCommandLog

namespace AutomationCommandCustom {
inline bool Execute(const automation_command_config&) { return false; }
}  // namespace AutomationCommandCustom

}  // namespace tavu
