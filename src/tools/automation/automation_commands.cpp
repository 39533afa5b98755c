#include "tools/automation/automation_commands.h"

#include "data/conditions/automation_command_helper.h"
#include "data/data_manager.h"
#include "data/prototype_storage.h"
#include "data/wire/operation_table.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "protocol/automation_command_protocol.h"
#include "protocol/requests.h"
#include "shell/notify_mgr.h"
#include "tools/events.h"

namespace tavu {
namespace {

AutomationManager& Runner() { return AutomationManager::Instance(); }

/// A command's pieces. The parser never gives an empty list, so a command without arguments has one empty one.
struct Parsed {
  std::string body;
  std::vector<std::string> arguments;

  /// The first argument, if it isn't empty.
  const std::string* First() const { return arguments.empty() || arguments[0].empty() ? nullptr : &arguments[0]; }
};

Parsed Parse(std::string_view command) {
  const std::string line = Trim(command);
  Parsed parsed{AutomationCommandHelper::parseCommandBody(line), AutomationCommandHelper::parseCommandArgs(line)};
  if (parsed.arguments.empty()) parsed.arguments.emplace_back();
  return parsed;
}

float FirstFloat(const Parsed& parsed, float fallback) {
  return parsed.First() ? ParseFloat(*parsed.First()) : fallback;
}
int FirstInt(const Parsed& parsed, int fallback) { return parsed.First() ? ParseInt(*parsed.First()) : fallback; }

/// Steps the runner by hand, with playback held, and lets it go on as before.
template <class Step>
void WhilePaused(Step step) {
  AutomationManager& runner = Runner();
  const bool playing = std::exchange(runner.is_playing, false);
  step(runner);
  if (playing) runner.Play();
}

}  // namespace

// The base and the dispatch

void AutomationCommand::TryCommand(const automation_command_config& row) {
  const CommandRun run = Runner().CurrentRun();
  for (const auto execute :
       {&AutomationCommandProtocol::Execute, &AutomationCommandUIClick::Execute, &AutomationCommandUIAction::Execute,
        &AutomationCommandPlayControl::Execute, &AutomationCommandInput::Execute, &AutomationCommandLink::Execute,
        &AutomationCommandLog::Execute}) {
    if (execute(row)) return;
  }
  // An empty row is a pause in the script; any other that nothing takes is a mistake that the tester should see.
  if (Trim(row.command_string).empty()) return CommandDone(run);
  CommandFailed(run, "No such command: " + Parse(row.command_string).body);
}

bool AutomationCommand::ExecuteCommand(const automation_command_config&) { return true; }

void AutomationCommand::CommandDone(CommandRun run) { Runner().setCommandStatus(2, "", run); }

void AutomationCommand::CommandFailed(CommandRun run, std::string_view text) {
  Runner().setCommandStatus(3, text, run);
}

// Operations

bool AutomationCommandProtocol::Execute(const automation_command_config& row) {
  const Operation* operation = ProtocolHelper::Find(Parse(row.command_string).body);
  if (!operation) return false;
  const CommandRun run = Runner().CurrentRun();
  if (!tavu::AutomationCommandProtocol::ExcuteProtocolString(row.command_string)) {
    AutomationCommand::CommandFailed(
        run, fmt::format("{} takes {} values", operation->name, std::max<std::size_t>(operation->arguments.size(), 1)));
    return true;
  }
  // Keyed by the number of the request just made, so nothing may come between.
  ProtocolManager::SetHttpCallback([run] { CommandDone(run); }, [run] { CommandFailed(run); });
  return true;
}

void AutomationCommandProtocol::CommandDone(CommandRun run) { Runner().setCommandStatus(2, "", run); }

void AutomationCommandProtocol::CommandFailed(CommandRun run) {
  const Ref<error_code> error = DataManager::getLastError();
  Runner().setCommandStatus(3, error ? error->desc : "", run);
}

// Clicks

bool AutomationCommandUIClick::IsClick(std::string_view text) {
  Parsed parsed = Parse(text);
  if (Contains(parsed.body, " ")) parsed = Parse(parsed.body);
  return parsed.body == "Click";
}

bool AutomationCommandUIClick::Execute(const automation_command_config& row) {
  if (!IsClick(row.command_string)) return false;
  // A click that finds no button is done all the same: stored tasks press buttons that only sometimes show.
  const CommandRun run = Runner().CurrentRun();
  ExecuteString(row.command_string);
  AutomationCommand::CommandDone(run);
  return true;
}

// UIAction

bool AutomationCommandUIAction::Execute(const automation_command_config& row) {
  if (Parse(row.command_string).body != "CloseCheckDialog") return false;
  const CommandRun run = Runner().CurrentRun();
  UIHub::CloseUI(UIPanelType::CheckDialog);
  AutomationCommand::CommandDone(run);
  return true;
}

// Play control

bool AutomationCommandPlayControl::Execute(const automation_command_config& row) {
  const Parsed parsed = Parse(row.command_string);
  const CommandRun run = Runner().CurrentRun();
  const auto done = [run] { AutomationCommand::CommandDone(run); };
  if (parsed.body == "Wait") {
    if (const Ref<AutomationTask>& task = Runner().getTask()) task->extra_waittime = FirstFloat(parsed, 1);
    done();
    return true;
  }
  if (parsed.body == "Set") {
    AutomationCommandHelper::setCommandOutput(row.command_string, Runner().to_parameter);
    if (parsed.First()) Runner().InputCallback(AutomationCommandHelper::parseBasicMath(*parsed.First()));
    done();
    return true;
  }
  if (parsed.body == "Backward" || parsed.body == "Forward") {
    done();
    const int times = FirstInt(parsed, 1);
    const bool back = parsed.body == "Backward";
    WhilePaused([&](AutomationManager& runner) {
      for (int i = 0; i < times; ++i) back ? runner.Backaward() : runner.Forward();
    });
    return true;
  }
  if (parsed.body != "Goto") return false;
  done();
  const Ref<AutomationTask> task = Runner().getTask();
  if (!task) return false;
  const int target = FirstInt(parsed, 1);
  const auto& commands = PrototypeStorage::Instance().dict_automation_command_config;
  int position = 0;
  for (const int id : DataParserHelper::getIntListFromString(task->config->command)) {
    if (!commands.Contains(id)) continue;
    ++position;
    if (id != target) continue;
    WhilePaused([&](AutomationManager&) { task->current_command_index = position; });
  }
  // No such command: it is done, and play goes on with the next one.
  return true;
}

// Input

bool AutomationCommandInput::Execute(const automation_command_config& row) {
  const Parsed parsed = Parse(row.command_string);
  AutomationManager& runner = Runner();
  const auto ask = [&](std::string_view target) {
    runner.to_parameter = std::string(target);
    AutomationCommandHelper::setCommandOutput(row.command_string, runner.to_parameter);
  };
  if (parsed.body == "ConfirmBox") {
    ask("default_confirm");
    NotifyMgr::Broadcast(Events::AutomationConfirmBox);
  } else if (parsed.body == "InputRange") {
    const auto at = [&](std::size_t i, int fallback) {
      return i < parsed.arguments.size() && !parsed.arguments[i].empty() ? ParseInt(parsed.arguments[i]) : fallback;
    };
    ask("default_range");
    NotifyMgr::Broadcast(Events::AutomationInputRange, at(0, 1), at(1, 100), at(2, 1));
  } else if (parsed.body == "InputEnum") {
    ask("default_enum");
    NotifyMgr::Broadcast(Events::AutomationInputEnum, parsed.arguments);
  } else if (parsed.body == "InputString") {
    ask("default_string");
    NotifyMgr::Broadcast(Events::AutomationInputString);
  } else {
    return false;
  }
  return true;
}

// Links

bool AutomationCommandLink::Execute(const automation_command_config& row) {
  const Parsed parsed = Parse(row.command_string);
  if (parsed.body != "Link" || !parsed.First()) return false;
  LinkTask(*parsed.First(), Runner().CurrentRun());
  return true;
}

bool AutomationCommandLink::LinkTask(std::string_view id, CommandRun run) {
  AutomationManager& runner = Runner();
  const Ref<automation_task_config> row = PrototypeStorage::Instance().dict_automation_task_config.Get(ParseInt(id));
  const auto task = row ? MakeRef<AutomationTask>(row) : nullptr;
  if (task) task->initCommands();
  // A task without a command to play, a catalogue among them, would hold its parent for ever.
  if (!task || task->command_list.empty()) {
    AutomationCommand::CommandFailed(run, fmt::format("There is no task {} to play", id));
    return false;
  }
  // No report: the linked task begins with its first command, and its end marks the Link done.
  task->parent = runner.getTask();
  runner.setTaskIns(task);
  NotifyMgr::Broadcast(Events::AutomationUpdate);
  return true;
}

// The console's kind, which no row reaches yet

void AutomationCommandConsole::CommandDone(CommandRun run) {
  wait_callback = false;
  Runner().setCommandStatus(2, "", run);
}

void AutomationCommandConsole::CommandFailed(CommandRun run) {
  wait_callback = false;
  Runner().setCommandStatus(3, "", run);
}

// Logs

bool AutomationCommandLog::Execute(const automation_command_config& row) {
  const Parsed parsed = Parse(row.command_string);
  if (parsed.body != "Log" && parsed.body != "SaveLog") return false;
  const CommandRun run = Runner().CurrentRun();
  Protocol_gm::GMSaveAutomationLog(AutomationCommandHelper::replaceString(row.log_content),
                                   AutomationCommandHelper::replaceString(row.description),
                                   parsed.First() ? *parsed.First() : row.name);
  AutomationCommand::CommandDone(run);
  return true;
}

}  // namespace tavu
