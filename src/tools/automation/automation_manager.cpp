/*
 * Plays a task's commands one at a time: `Update` starts the current command, waits until a report
 * through `setCommandStatus` ends it, lets the wait time pass and steps on. A command's status
 * goes from 0 (not started) to 1 (running), then to 2 (done) or 3 (failed). Each start gets its
 * own run number, and a report that carries another one is ignored, so late replies can't end the
 * wrong command. A linked task points to its parent and hands the runner back to it at its end.
 * While a recording runs, most of the panel texts come from the recorder instead.
 */
#include "tools/automation/automation_manager.h"

#include <algorithm>
#include <cmath>

#include "data/conditions/automation_command_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/gui/immediate.h"
#include "engine/scene/singleton.h"
#include "protocol/requests.h"
#include "shell/notify_mgr.h"
#include "tools/automation/automation_commands.h"
#include "tools/automation/automation_record.h"
#include "tools/events.h"

namespace tavu {
namespace {

// The message for status 0; the others follow in order, so status 3 is 9104.
constexpr int kFirstStatusText = 9101;
constexpr float kUpdateInterval = 0.1f;
constexpr std::string_view kNone = "--";
constexpr std::string_view kSettingName = "automation_task";

void Announce() { NotifyMgr::Broadcast(Events::AutomationUpdate); }

// Ids without a row are dropped, so a position counts only commands that exist: if 6 is missing
// from 5, 6 and 7, then 7 is at position 2. The "Goto" command counts in the same way and has to
// stay in step with this.
std::vector<Ref<automation_command_config>> CommandRows(const automation_task_config& row) {
  std::vector<Ref<automation_command_config>> rows;
  const auto& commands = PrototypeStorage::Instance().dict_automation_command_config;
  for (const int id : DataParserHelper::getIntListFromString(row.command)) {
    if (Ref<automation_command_config> command = commands.Get(id)) rows.push_back(std::move(command));
  }
  return rows;
}

std::string Replaced(const std::string& text) { return AutomationCommandHelper::replaceString(text); }

}  // namespace

// The task

void AutomationTask::initCommands() {
  command_list = CommandRows(*config);
  command_status = 0;
  current_run = 0;
  current_command_index = command_list.empty() ? 0 : 1;
}

// Positions start at 1; 0 means that the task has no commands, and gives null.
Ref<automation_command_config> AutomationTask::getCurrentCommand() const {
  if (current_command_index < 1 || current_command_index > static_cast<int>(command_list.size())) return nullptr;
  return command_list[current_command_index - 1];
}

void AutomationTask::RunCurrentCommand() {
  const Ref<automation_command_config> command = getCurrentCommand();
  if (!command) return;
  AutomationManager& runner = AutomationManager::Instance();
  extra_waittime = 0;
  runner.to_parameter.clear();
  // The status and the run number are set before the command starts, because a command may finish
  // inside `TryCommand`. Set afterwards, they would overwrite its report, and the run it noted for
  // a later reply would be the old one.
  runner.setCommandStatus(1, "");
  current_run = ++runner.runs_;
  AutomationCommand::TryCommand(*command);
}

// Moves within the list, never below 1. Past the end, the position goes back to the last command:
// with 5 commands, a step from 5 reaches 6 and returns to 5. The result is then false for a task
// without a parent, which tells `Update` to stop; a linked task returns true, since its parent
// goes on.
bool AutomationTask::CurrentCommandAdd(int offset) {
  const int count = static_cast<int>(command_list.size());
  current_command_index = std::max(1, current_command_index + offset);
  current_run = 0;
  if (current_command_index <= count) return true;
  current_command_index = count;
  if (!parent) return false;
  AutomationManager& runner = AutomationManager::Instance();
  runner.current_task = parent;
  // Reaches the parent, now that it is the current task, and marks its "Link" command done.
  // Nothing of this task is used after the switch, since the runner has let go of it.
  runner.setCommandStatus(2, "");
  return true;
}

// A finished command's own wait plus what a "Wait" command added: 2 and 3 give 5. The addition
// lasts until the next command starts.
float AutomationTask::getWaitTime() const {
  const Ref<automation_command_config> command = getCurrentCommand();
  if (command_status < 2 || !command) return 1;
  return command->wait_time + extra_waittime;
}

const std::string& AutomationTask::getTaskName() const { return config->name; }

// Outermost task first, such as "Daily[2/3]|Login[1/4]".
std::string AutomationTask::getTaskFullName() const {
  const std::string own = getTaskName() + getTaskProgress();
  return parent ? parent->getTaskFullName() + "|" + own : own;
}

std::string AutomationTask::getTaskProgress() const {
  return "[" + ToText(current_command_index) + "/" + ToText(command_list.size()) + "]";
}

// The runner

AutomationManager& AutomationManager::Instance() {
  return Singleton<AutomationManager>::FindOrCreate("AutomationManager");
}

void AutomationManager::OnCreated() {
  if (Singleton<AutomationManager>::Claim(*this)) Object().KeepAcrossScenes();
}

void AutomationManager::Update() {
  if (!is_playing || !current_task) return;
  if (current_task->command_status == 0) current_task->RunCurrentCommand();
  // A failure that pauses holds its command, even in the frame it failed in.
  const Ref<AutomationTask> task = current_task;
  // The current task is read again after the start, because a "Link" command puts another task in
  // its place. The local reference also keeps a linked task alive while it hands over to its
  // parent.
  if (is_playing && task && task->command_status >= 2) {
    // Speed shortens only the waits between commands: at speed 2, a wait of 1 takes half the time.
    timer += Time::Delta() * speed;
    if (timer >= task->getWaitTime()) {
      // Cleared before the step. Afterwards it would undo the done status that a finished linked
      // task gives its parent, and the "Link" would run again.
      setCommandStatus(0, "");
      if (!task->CurrentCommandAdd(1)) {
        is_playing = false;
        Announce();
      }
      timer = 0;
    }
  }
  lastupdate += Time::Delta();
  if (lastupdate > kUpdateInterval) {
    lastupdate = 0;
    Announce();
  }
}

// Makes the row the root task, back at its first command and at normal speed. It leaves
// `is_playing` as it is.
void AutomationManager::setTask(const Ref<automation_task_config>& row, std::string path) {
  if (!row) return;
  current_task = MakeRef<AutomationTask>(row);
  current_task->initCommands();
  display_path = std::move(path);
  root_task = row;
  to_parameter.clear();
  speed = 1;
  const Ref<character_setting_info>& setting = DataStorage::Instance().my_character_setting_info;
  // Only a changed choice is sent to the server; otherwise each `Stop`, which comes through here,
  // would send it again.
  if (!setting || setting->automation_task_id != row->id) {
    Protocol_character::SyncSetting(std::string(kSettingName), row->id, 0, 0, 0, 0);
  }
  Announce();
}

void AutomationManager::initTask() {
  const Ref<character_setting_info>& setting = DataStorage::Instance().my_character_setting_info;
  if (!setting || setting->automation_task_id <= 0) return;
  const Ref<automation_task_config> row =
      PrototypeStorage::Instance().dict_automation_task_config.Get(setting->automation_task_id);
  if (row) setTask(row, "");
}

std::vector<Ref<automation_task_config>> AutomationManager::getRootTask() {
  std::vector<Ref<automation_task_config>> rows;
  for (const Ref<automation_task_config>& row : PrototypeStorage::Instance().dict_automation_task_config) {
    if (row->is_root > 0) rows.push_back(row);
  }
  return rows;
}

std::vector<Ref<automation_task_config>> AutomationManager::getChildrenTask(int id) {
  const auto& tasks = PrototypeStorage::Instance().dict_automation_task_config;
  const Ref<automation_task_config> catalogue = tasks.Get(id);
  std::vector<Ref<automation_task_config>> rows;
  if (!catalogue || catalogue->is_catalog <= 0) return rows;
  for (const int child : DataParserHelper::getIntListFromString(catalogue->children)) {
    if (Ref<automation_task_config> row = tasks.Get(child)) rows.push_back(std::move(row));
  }
  return rows;
}

std::string AutomationManager::getCommandCount(const automation_task_config& row) {
  return "[" + ToText(CommandRows(row).size()) + "]";
}

// Each name is followed by a slash, the last one too, as in "Daily/Login/". Unknown ids are left
// out.
std::string AutomationManager::GetPathByTaskIdList(const std::vector<int>& ids) {
  std::string path;
  for (const int id : ids) {
    if (const Ref<automation_task_config> row = PrototypeStorage::Instance().dict_automation_task_config.Get(id)) {
      path += row->name + "/";
    }
  }
  return path;
}

// The texts

std::string AutomationManager::getDisplayPath() const { return isRecording() ? std::string(kNone) : display_path; }

std::string AutomationManager::getTaskTitle() {
  if (isRecording()) {
    const auto& recorded = AutomationRecord::record_commands;
    return recorded.empty() ? std::string(kNone) : "[Rec]" + recorded.back()->name;
  }
  // The task saved in the player's settings is loaded here, when a title is first asked for and
  // none is set.
  if (!current_task) initTask();
  return current_task ? current_task->getTaskFullName() : std::string(kNone);
}

std::string AutomationManager::getCommandName() const {
  if (isRecording()) {
    const auto& recorded = AutomationRecord::record_commands;
    return recorded.empty() ? std::string(kNone) : recorded.back()->command_string;
  }
  const Ref<automation_command_config> command = current_task ? current_task->getCurrentCommand() : nullptr;
  if (!command) return std::string(kNone);
  const auto first = [](std::initializer_list<std::string> texts) {
    for (const std::string& text : texts) {
      if (!text.empty()) return text;
    }
    return std::string();
  };
  // Before the end the description is shown, afterwards the log text if there is one. A failed
  // command skips the description and falls back to its name.
  switch (current_task->command_status) {
    case 0:
    case 1:
      return first({Replaced(command->description), command->name});
    case 2:
      return first({Replaced(command->log_content), Replaced(command->description), command->name});
    default:
      return first({Replaced(command->log_content), command->name});
  }
}

std::string AutomationManager::getCommandStatus() const {
  if (isRecording()) return "Recording...";
  if (!current_task) return std::string(kNone);
  const std::string speed_text = speed == 1 ? "" : "(x" + ToText(speed) + ")";
  return DataParserHelper::getMessage(kFirstStatusText + current_task->command_status) + speed_text +
         current_task->last_error_str;
}

std::string AutomationManager::getCountDown() const {
  if (!is_playing || !current_task || current_task->command_status < 2) return "";
  const float wait = current_task->getWaitTime();
  if (timer >= wait) return "";
  // Rounded up to a tenth, so that it doesn't show 0 while time remains: 1.25 left reads 1.3.
  return ToText(std::ceil((wait - timer) * 10) / 10);
}

std::string AutomationManager::getCommandInputDesc() const {
  if (!current_task) return std::string(kNone);
  if (current_task->command_status == 3) return getCommandName();
  const Ref<automation_command_config> command = current_task->getCurrentCommand();
  return command ? command->description : std::string(kNone);
}

// Reports and answers

CommandRun AutomationManager::CurrentRun() const {
  const Ref<automation_command_config> command = current_task ? current_task->getCurrentCommand() : nullptr;
  return command ? CommandRun{command->id, current_task->current_run} : CommandRun{};
}

void AutomationManager::setCommandStatus(int status, std::string_view text, CommandRun from) {
  if (!current_task) return;
  const Ref<automation_command_config> command = current_task->getCurrentCommand();
  // A command id of 0 speaks for whatever command is current. Any other report must match both
  // command and run: if command 12 was started as run 7 and again as run 8, the reply to run 7 is
  // dropped.
  if (from.command_id != 0) {
    if (!command || command->id != from.command_id || current_task->current_run != from.run) return;
  }
  current_task->command_status = status;
  current_task->last_error_str = std::string(text);
  // Run 0 belongs to no start, so replies still on their way to the abandoned run no longer match.
  if (status == 0) current_task->current_run = 0;
  if (status == 3 && command) ApplyFailureMode(command->interrput);
  // After the failure mode, so that the panels show a pause that it made.
  Announce();
}

void AutomationManager::ApplyFailureMode(int mode) {
  switch (mode) {
    case 5:
      is_playing = false;
      break;
    case 1:
    case 2:
    case 3:
    case 4:
      // The tester is asked only when this failure interrupts playback, not after a single step.
      if (!is_playing) break;
      NotifyMgr::Broadcast(Events::AutomationConfirmBox);
      is_playing = false;
      break;
    default:
      break;
  }
}

// An empty string pauses and leaves the command running, so it can still be answered. No value at
// all counts as an answer: it stores an empty text and ends the command.
void AutomationManager::InputCallback(const std::optional<std::string>& value) {
  if (!current_task) return;
  if (current_task->command_status == 1) {
    if (value && value->empty()) {
      is_playing = false;
      Announce();
      return;
    }
    AutomationCommandHelper::setString(to_parameter.empty() ? "value" : to_parameter, value.value_or(""));
    setCommandStatus(2, "");
  }
  const Ref<automation_command_config> command = current_task->getCurrentCommand();
  // After a failure in the retry mode, the answer "0" plays the same command again, since the
  // position hasn't moved.
  if (current_task->command_status == 3 && value == "0" && command &&
      command->interrput == static_cast<int>(AutomationFailure::AskTesterToRetry)) {
    Play();
  }
}

// Playback

void AutomationManager::Play() {
  if (!current_task) return;
  is_playing = true;
  // Starts the current command afresh, even one that was running or done when playback paused.
  setCommandStatus(0, "");
}

void AutomationManager::Pause() { is_playing = false; }

void AutomationManager::Stop() {
  is_playing = false;
  if (current_task) setCommandStatus(0, "");
  // Goes back to the outermost task, also from inside a linked one, and so resets the speed too.
  if (root_task) setTask(root_task, display_path);
}

// Restarts only the current task: unlike `Stop`, it stays inside a linked task and keeps the
// speed.
void AutomationManager::Reset() {
  if (is_playing || !current_task) return;
  current_task->initCommands();
  Announce();
}

// Runs the current command without moving on, since `Update` steps only during playback. Calling
// it again repeats the command.
void AutomationManager::SingleStep() {
  if (current_task) current_task->RunCurrentCommand();
}

void AutomationManager::Backaward() {
  if (is_playing || !current_task) return;
  setCommandStatus(0, "");
  current_task->CurrentCommandAdd(-1);
}

void AutomationManager::Forward() {
  if (is_playing || !current_task) return;
  // Cleared before the step, as in `Update`, so that a parent returned to keeps its done status.
  setCommandStatus(0, "");
  current_task->CurrentCommandAdd(1);
}

// Doubling and halving are exact in floating point, so within the limits one step up and one down
// give exactly 1 again, which `getCommandStatus` compares with.
void AutomationManager::SpeedUp() { speed = std::min(kFastest, speed * 2); }
void AutomationManager::SpeedDown() { speed = std::max(kSlowest, speed * 0.5f); }

// The recorder

bool AutomationManager::isRecording() const { return AutomationRecord::is_recording; }

void AutomationManager::StartRecord() {
  // Playback ends first, so that no script runs on during the recording.
  Stop();
  AutomationRecord::StartRecord(AutomationRecord::kFirstId, 0);
}

void AutomationManager::EndRecord() {
  AutomationRecord::EndRecord();
  // The recorded task, if there is one, becomes the current one, ready to play but not started.
  if (const Ref<automation_task_config> row =
          PrototypeStorage::Instance().dict_automation_task_config.Get(AutomationRecord::kRecordedTask)) {
    setTask(row, "");
  }
  Announce();
}

void AutomationManager::DrawRecording() const {
  constexpr Color kGreen{0, 1, 0, 1};
  // Room for a few lines, so that the panel's record button to its right stays free; the window scrolls past them.
  constexpr Rect kArea{{10, 300}, {490, 450}};
  const auto& recorded = AutomationRecord::record_commands;
  if (immediate::BeginWindow("Recording", kArea)) {
    immediate::Label("Recording: " + ToText(recorded.size()), kGreen);
    for (const Ref<automation_command_config>& row : recorded) {
      immediate::Label(ToText(row->id) + ":" + row->command_string, kGreen);
    }
  }
  // Outside the condition, so that the window is closed even when `BeginWindow` returns false.
  immediate::EndWindow();
}

}  // namespace tavu
