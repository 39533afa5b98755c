#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace tavu {

struct automation_command_config;
struct automation_task_config;

/// What a command kind's report answers: the command and the start of it. A report of a command that has since moved
/// on, or been started again, finds another start and is ignored. An empty one always applies.
struct CommandRun {
  int command_id = 0;
  int run = 0;
};

/// The state of a command: ready (runs on the next frame while playing), running, done or failed. The wait time runs
/// after the last two.
enum class CommandStatus { Ready = 0, Running = 1, Done = 2, Failed = 3 };

/// One task being played. A linked task points to the task whose Link command started it.
class AutomationTask {
 public:
  explicit AutomationTask(Ref<automation_task_config> row) : config(std::move(row)) {}

  Ref<automation_task_config> config;
  int command_status = 0;
  /// The rows of the task's command list that exist, in list order.
  std::vector<Ref<automation_command_config>> command_list;
  /// 1-based; 0 while the list is empty.
  int current_command_index = 0;
  Ref<AutomationTask> parent;
  std::string last_error_str;
  /// Added to the current command's wait time by "Wait"; back to 0 when a command starts.
  float extra_waittime = 0;
  /// The start that reports must name; 0 while the current command has not been started since it became current.
  int current_run = 0;

  void initCommands();
  /// Empty when there is none at the position.
  Ref<automation_command_config> getCurrentCommand() const;
  void RunCurrentCommand();
  bool CurrentCommandAdd(int offset);
  float getWaitTime() const;
  const std::string& getTaskName() const;
  std::string getTaskFullName() const;
  std::string getTaskProgress() const;
};

/// Plays one automation task at a time (docs/automation.md): starts the current command, waits for its report or the
/// tester's answer, waits its wait time scaled by the speed and moves on. Everything changes on the main thread, and
/// each change is broadcast as "AutomationUpdate".
class AutomationManager : public Component {
 public:
  static constexpr float kFastest = 8;
  static constexpr float kSlowest = 0.25f;

  static AutomationManager& Instance();

  const Ref<AutomationTask>& getTask() const { return current_task; }
  void setTaskIns(Ref<AutomationTask> task) { current_task = std::move(task); }
  /// Makes the row the task to play, from its first command, and remembers it as the character's setting.
  void setTask(const Ref<automation_task_config>& row, std::string path);
  /// The task saved in the character's setting, if there is one.
  void initTask();

  static std::vector<Ref<automation_task_config>> getRootTask();
  static std::vector<Ref<automation_task_config>> getChildrenTask(int id);
  static std::string getCommandCount(const automation_task_config& row);
  static std::string GetPathByTaskIdList(const std::vector<int>& ids);

  // The texts that the automated-test panel shows.
  std::string getDisplayPath() const;
  std::string getTaskTitle();
  std::string getCommandName() const;
  std::string getCommandStatus() const;
  std::string getCountDown() const;
  std::string getCommandInputDesc() const;

  /// A command's end (done, failed) or start. See `CommandRun` for what is ignored.
  void setCommandStatus(int status, std::string_view text, CommandRun from = {});
  /// The tester's answer. An empty one pauses a running command, while no answer at all (a field confirmed untouched)
  /// is stored as empty and ends it; "0" resumes a failed command that asks for it.
  void InputCallback(const std::optional<std::string>& value);
  /// The command being run, for its kind to report with.
  CommandRun CurrentRun() const;

  bool isPlaying() const { return is_playing; }
  void Play();
  void Pause();
  /// Back to the first command of the selected task.
  void Stop();
  void Reset();
  void SingleStep();
  void Backaward();
  void Forward();
  void SpeedUp();
  void SpeedDown();

  bool isRecording() const;
  void StartRecord();
  void EndRecord();

  /// Draws the recorder's list in the frame's immediate-mode pass.
  void DrawRecording() const;

  bool is_playing = false;
  Ref<AutomationTask> current_task;
  Ref<automation_task_config> root_task;
  float lastupdate = 0;
  float timer = 0;
  float speed = 1;
  std::string display_path;
  std::string to_parameter;

 protected:
  void OnCreated() override;

 private:
  void Update() override;
  /// What a failed command's `interrput` does: go on, pause, or pause and ask.
  void ApplyFailureMode(int mode);

  int runs_ = 0;
  friend class AutomationTask;
};

}  // namespace tavu
