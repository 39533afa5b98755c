/*
 * Drives the automation runner without its panels: Script stores command and task rows and plays a
 * task, and the tests step frames and read the position, the status and the stored parameters. A
 * command's status is 0 when ready, 1 while it waits for an answer, 2 when done and 3 when failed.
 * During play a done command stays current until its wait time has passed. Testers' answers come
 * in through InputCallback, and reports through setCommandStatus together with the run they belong
 * to. Rows have to be stored before the task that lists them is played.
 */
#include <gmock/gmock.h>

#include "data/conditions/automation_command_helper.h"
#include "data/prototype_storage.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "shell/notify_mgr.h"
#include "tests/support/engine/frames.h"
#include "tests/support/server/live_server.h"
#include "tools/automation/automation_commands.h"
#include "tools/automation/automation_manager.h"
#include "tools/events.h"

namespace tavu {
namespace {

using testing::ElementsAre;

/// Command rows, and tasks of them, in the configuration store of a character on a practice server, which keeps the
/// selected task.
class Script {
 public:
  Script() { server_.EnterNewCharacter(); }

  // Stores or replaces the row with this id and returns the script, so that calls chain. The wait
  // is in seconds at speed 1, and interrput picks what happens when the command fails.
  Script& Command(int id, std::string command, float wait = 0, int interrput = 0) {
    const auto row = MakeRef<automation_command_config>();
    row->id = id;
    row->name = "command " + ToText(id);
    row->command_string = std::move(command);
    row->wait_time = wait;
    row->interrput = interrput;
    PrototypeStorage::Instance().dict_automation_command_config.Set(id, row);
    return *this;
  }
  // The commands are ids, listed as in "1,2" or given as a span as in "1~6". With catalogue 1 the
  // row groups the tasks named in children and can't be played itself.
  Ref<automation_task_config> Task(int id, std::string commands, int catalogue = 0, std::string children = "") {
    const auto row = MakeRef<automation_task_config>();
    row->id = id;
    row->name = "task " + ToText(id);
    row->command = std::move(commands);
    row->is_catalog = catalogue;
    row->children = std::move(children);
    PrototypeStorage::Instance().dict_automation_task_config.Set(id, row);
    return row;
  }

  static AutomationManager& Runner() { return AutomationManager::Instance(); }
  // Counts from 1, like the "[1/3]" in the title.
  static int Position() { return Runner().getTask()->current_command_index; }
  static int Status() { return Runner().getTask()->command_status; }
  /// Plays the task from its start.
  void Play(const Ref<automation_task_config>& task) {
    // Setting a task also puts the speed back to 1, so a speed chosen for an earlier task doesn't
    // carry over.
    Runner().setTask(task, "");
    Runner().Play();
  }

 private:
  LiveServer server_;
};

TEST(AutomationRunner, PlaysCommandsInOrderAndWaitsTheirTimeScaledByTheSpeed) {
  Script script;
  // Command 2 reads what command 1 stored, so the final "10", from 5*2, shows that they ran in
  // order.
  script.Command(1, "Set(5) To %count%", 1).Command(2, "Set(%count%*2) To %count%", 1).Command(3, "", 1);
  const auto task = script.Task(10, "1,2,99,3");
  script.Play(task);
  EXPECT_EQ(Script::Runner().getTask()->command_list.size(), 3U) << "the missing id is skipped";

  StepFrames(1);
  EXPECT_EQ(AutomationCommandHelper::getString("count"), "5");
  EXPECT_EQ(Script::Status(), 2);
  EXPECT_EQ(Script::Runner().getTaskTitle(), "task 10[1/3]");

  // A call doubles the speed, 1, 2, 4, 8, and the fourth changes nothing.
  Script::Runner().SpeedUp();
  Script::Runner().SpeedUp();
  Script::Runner().SpeedUp();
  Script::Runner().SpeedUp();
  EXPECT_EQ(Script::Runner().speed, 8) << "no faster than 8";
  // 1 s at speed 8 is an eighth of a second: four frames of a thirtieth.
  StepFrames(3);
  EXPECT_EQ(Script::Position(), 1);
  // The three frames before came to 0.1 s, short of the 0.125 s; this one makes it 0.133 s, and
  // the position moves.
  StepFrames(1);
  EXPECT_EQ(Script::Position(), 2);
  StepFrames(1);
  EXPECT_EQ(AutomationCommandHelper::getString("count"), "10");

  // At speed 8 the waits still to come take an eighth of a second apiece, so one second reaches
  // the end of the task.
  StepSeconds(1);
  EXPECT_EQ(Script::Position(), 3) << "an empty command is done";
  EXPECT_FALSE(Script::Runner().isPlaying()) << "the end of the task";
  EXPECT_EQ(Script::Status(), 0) << "the last command stays current and ready";

  // Halving from 8 gives 4, 2, 1, 0.5 and 0.25; the sixth call finds the lower limit and leaves
  // it.
  for (int i = 0; i < 6; ++i) Script::Runner().SpeedDown();
  EXPECT_EQ(Script::Runner().speed, 0.25f);
  Script::Runner().setTask(task, "");
  EXPECT_EQ(Script::Runner().speed, 1);
}

TEST(AutomationRunner, ShowsItsStatusAndCountsDownTheWait) {
  Script script;
  // The command's own number is added to the row's wait time: "Wait(0)" keeps the row's 1 s, while
  // a bare "Wait" makes it 1 + 1 = 2 s.
  script.Command(1, "Wait(0)", 1);
  script.Command(2, "Wait", 1);
  script.Play(script.Task(10, "1,2"));
  StepFrames(1);
  EXPECT_EQ(Script::Runner().getCommandStatus(), "Done");
  // 1 s, less the frame that it ended in and ten more, is 0.63 s left, shown as 0.7.
  StepFrames(10);
  EXPECT_EQ(Script::Runner().getCountDown(), "0.7");
  Script::Runner().SpeedUp();
  EXPECT_EQ(Script::Runner().getCommandStatus(), "Done(x2)");
  // At double speed the 0.63 s left pass in about 0.32 s, and the 2 s of command 2 then need a
  // whole second, so command 2 is still the current one afterwards.
  StepSeconds(1);
  EXPECT_EQ(Script::Position(), 2);
  StepFrames(1);
  EXPECT_EQ(Script::Runner().getTask()->getWaitTime(), 2) << "\"Wait\" alone adds a second";
}

TEST(AutomationRunner, AppliesTheFailureModeOfACommandThatFails) {
  Script script;
  int asked = 0;
  NotifyMgr::AddListener(Events::AutomationConfirmBox, [&] { ++asked; });
  // Modes 0 and 7 play on after a failure, 1 and 4 pause and ask the tester once, and 5 pauses
  // without asking.
  const struct {
    int mode;
    bool plays_on;
    int asks;
  } cases[] = {{0, true, 0}, {7, true, 0}, {1, false, 1}, {4, false, 1}, {5, false, 0}};
  for (const auto& [mode, plays_on, asks] : cases) {
    asked = 0;
    // The arguments are cut off before the lookup, so the error names the command without its
    // "(3)".
    script.Command(1, "NoSuchCommand(3)", 1, mode).Command(2, "");
    script.Play(script.Task(10, "1,2"));
    StepFrames(1);
    EXPECT_EQ(Script::Status(), 3) << mode;
    EXPECT_EQ(Script::Runner().getTask()->last_error_str, "No such command: NoSuchCommand") << mode;
    EXPECT_EQ(Script::Runner().isPlaying(), plays_on) << mode;
    EXPECT_EQ(asked, asks) << mode;
  }

  // Mode 4: "0" plays the failed command again; "1" leaves it paused.
  Script::Runner().InputCallback("1");
  EXPECT_FALSE(Script::Runner().isPlaying());
  Script::Runner().InputCallback("0");
  EXPECT_FALSE(Script::Runner().isPlaying()) << "mode 5 doesn't retry";
  // The loop ended on mode 5, so the retry needs a fresh task whose failing command has mode 4.
  script.Command(1, "NoSuchCommand", 1, 4);
  script.Play(script.Task(10, "1,2"));
  StepFrames(1);
  // The answer puts the status back to ready at once; the command itself runs in the next frame
  // and fails again, which brings status 3 back.
  Script::Runner().InputCallback("0");
  EXPECT_TRUE(Script::Runner().isPlaying());
  EXPECT_EQ(Script::Status(), 0);
  StepFrames(1);
  EXPECT_EQ(Script::Status(), 3) << "it ran again";
  EXPECT_EQ(Script::Position(), 1);
}

// Command 1 enters task 20, which runs commands 4 and 5 and then hands back to task 10 behind the
// link. Command 3 links to task 21, a catalogue, and its failure mode 5 makes the run stop there
// without asking.
TEST(AutomationRunner, LinkedTasksBeginAtTheirFirstCommandAndReturnToTheLink) {
  Script script;
  script.Command(1, "Link(20)").Command(2, "Set(parent) To %after%").Command(3, "Link(21)", 0, 5);
  script.Command(4, "Set(first) To %linked%").Command(5, "Set(second) To %linked%");
  script.Task(20, "4,5");
  script.Task(21, "", 1, "20");
  script.Play(script.Task(10, "1,2,3"));
  StepFrames(1);
  EXPECT_EQ(Script::Runner().getTask()->config->id, 20);
  // The title lists the chain from the outer task to the linked one, each with its own position
  // and count.
  EXPECT_EQ(Script::Runner().getTaskTitle(), "task 10[1/3]|task 20[1/2]");
  // Entering the link took the first frame and left the linked task at its first command, which
  // runs in this one.
  StepFrames(1);
  EXPECT_EQ(AutomationCommandHelper::getString("linked"), "first") << "the linked task's first command runs";
  StepFrames(3);
  EXPECT_EQ(AutomationCommandHelper::getString("linked"), "second");
  StepFrames(3);
  EXPECT_EQ(Script::Runner().getTask()->config->id, 10) << "back in the parent";
  EXPECT_EQ(AutomationCommandHelper::getString("after"), "parent");
  StepFrames(3);
  EXPECT_EQ(Script::Position(), 3);
  EXPECT_EQ(Script::Status(), 3) << "a catalogue has nothing to play";
  EXPECT_EQ(Script::Runner().getTask()->last_error_str, "There is no task 21 to play");
  EXPECT_FALSE(Script::Runner().isPlaying());
}

// A CommandRun stands for one start of one command, not just for its id. A report is dropped when
// the runner has moved to another command, and also when the same command has been started again
// or is back in place without a new start.
TEST(AutomationRunner, IgnoresAReportForACommandThatMovedOnOrStartedAgain) {
  Script script;
  script.Command(1, "InputString").Command(2, "InputString");
  script.Play(script.Task(10, "1,2"));
  StepFrames(1);
  const CommandRun first = Script::Runner().CurrentRun();
  EXPECT_EQ(first.command_id, 1);

  // Playing again restarts the waiting command, so "first" is out of date although command 1 is
  // still current.
  Script::Runner().Play();
  StepFrames(1);
  Script::Runner().setCommandStatus(2, "", first);
  EXPECT_EQ(Script::Status(), 1) << "the first start's report, after a second start";

  Script::Runner().Pause();
  const CommandRun second = Script::Runner().CurrentRun();
  // Moving forward and back leaves the command reached at status 0, so a late report that got
  // through would show up as 3.
  Script::Runner().Forward();
  Script::Runner().setCommandStatus(3, "late", second);
  EXPECT_EQ(Script::Position(), 2);
  EXPECT_EQ(Script::Status(), 0) << "a report for the command before";
  Script::Runner().Backaward();
  Script::Runner().setCommandStatus(3, "late", second);
  EXPECT_EQ(Script::Status(), 0) << "back at the command, which has not started again";
  Script::Runner().Backaward();
  EXPECT_EQ(Script::Position(), 1) << "no further back than the first";
}

TEST(AutomationRunner, StoresTheTestersAnswerAndPausesOnAnEmptyOne) {
  Script script;
  std::vector<std::vector<std::string>> choices;
  std::vector<int> range;
  NotifyMgr::AddListener(Events::AutomationInputEnum,
                         [&](const std::vector<std::string>& asked) { choices.push_back(asked); });
  NotifyMgr::AddListener(Events::AutomationInputRange, [&](int min, int max, int step) { range = {min, max, step}; });
  // Command 1 has no "To" and stores under "default_string". Command 3 has no arguments and asks
  // for 1 to 100 in steps of 1.
  script.Command(1, "InputString").Command(2, "InputEnum(a,b,c) To %pick%").Command(3, "InputRange");
  script.Play(script.Task(10, "1,2,3"));
  StepFrames(1);
  EXPECT_EQ(Script::Runner().to_parameter, "default_string");
  Script::Runner().InputCallback("");
  EXPECT_FALSE(Script::Runner().isPlaying());
  EXPECT_EQ(Script::Status(), 1) << "still waiting";
  // The empty answer paused the run but left the command waiting, so a second answer is still
  // accepted and completes it.
  Script::Runner().InputCallback("Aria");
  EXPECT_EQ(AutomationCommandHelper::getString("default_string"), "Aria");
  EXPECT_EQ(Script::Status(), 2);

  Script::Runner().Play();
  Script::Runner().Forward();
  Script::Runner().Pause();
  Script::Runner().Forward();
  // SingleStep runs the command at the current position. One recorded list shows that command 2
  // asked once, whatever the moves before it.
  Script::Runner().SingleStep();
  EXPECT_THAT(choices, ElementsAre(ElementsAre("a", "b", "c")));
  Script::Runner().InputCallback("b");
  EXPECT_EQ(AutomationCommandHelper::getString("pick"), "b");
  Script::Runner().Forward();
  Script::Runner().SingleStep();
  EXPECT_THAT(range, ElementsAre(1, 100, 1));
}

TEST(AutomationRunner, PlayControlJumpsWithinTheTask) {
  Script script;
  // Command 2 makes n 1 + 1 = 2. Command 4 would set it to 0, so a "2" after the jump shows that
  // command 4 was passed over.
  script.Command(1, "Set(1) To %n%").Command(2, "Set(%n%+1) To %n%").Command(3, "Goto(5)").Command(4, "Set(0) To %n%");
  script.Command(5, "Goto(99)").Command(6, "Backward(2)");
  script.Play(script.Task(10, "1~6"));
  StepFrames(3);
  EXPECT_EQ(AutomationCommandHelper::getString("n"), "2");
  EXPECT_EQ(Script::Position(), 5) << "the jump passes over command 4";
  StepFrames(1);
  EXPECT_EQ(Script::Position(), 6) << "no such command: on to the next";
  // Backward(2) at position 6 lands on 4. The check comes before another frame, so command 4 is
  // current and ready but hasn't run.
  StepFrames(1);
  EXPECT_EQ(Script::Position(), 4) << "two back";
  EXPECT_EQ(Script::Status(), 0);
  EXPECT_TRUE(Script::Runner().isPlaying());
}

}  // namespace
}  // namespace tavu
