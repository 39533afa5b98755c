/*
 * Plays automation commands against a practice server and checks what they change in the client's
 * stores, on the server and in the interface. The fixture wraps a command in a task of its own and
 * steps until its status settles. Clicks are also run directly, which tells whether a button was
 * found. The last test turns the path round and records presses as commands.
 */
#include <gmock/gmock.h>

#include "data/conditions/automation_command_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/text.h"
#include "engine/platform/platform.h"
#include "protocol/requests.h"
#include "server/features/gm_automation.h"
#include "tests/support/engine/frames.h"
#include "tests/support/server/live_server.h"
#include "tests/support/ui/running_ui.h"
#include "tools/automation/automation.h"
#include "tools/automation/automation_commands.h"
#include "tools/automation/automation_manager.h"
#include "tools/automation/automation_record.h"
#include "tools/console/command_registry.h"
#include "ui/framework/ui_hooks.h"

namespace tavu {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr int kWhetstone = 310001;

AutomationManager& Runner() { return AutomationManager::Instance(); }

int Whetstones() {
  // With no stack in the bag there is no row, which counts as 0.
  const auto row = DataStorage::Instance().my_item_info_arr.Find(&item_info::item_id, kWhetstone);
  return row ? row->amount : 0;
}

/// A character on a practice server, with the interface and the automation running.
class Automation : public testing::Test {
 protected:
  void SetUp() override {
    // The interface and the automation are registered before the character enters. The server, a
    // member, was built earlier still, so the client already points at it.
    StartUi();
    RegisterAutomation();
    id_ = server_.EnterNewCharacter();
  }

  /// Plays one command as the only one of a task, and steps until it has ended.
  int Run(const std::string& command, int interrput = 0) {
    const auto row = MakeRef<automation_command_config>();
    row->id = 1;
    row->name = "step";
    row->description = "about %who%";
    row->log_content = "said by %who%";
    row->command_string = command;
    row->interrput = interrput;
    // Each run overwrites row 1 and task 5, so a test can call this repeatedly. The task finds its
    // command by the id in its text, here "1".
    PrototypeStorage::Instance().dict_automation_command_config.Set(1, row);
    const auto task = MakeRef<automation_task_config>();
    task->id = 5;
    task->command = "1";
    PrototypeStorage::Instance().dict_automation_task_config.Set(5, task);
    Runner().setTask(task, "");
    Runner().SingleStep();
    // Status 1 is a command still under way. The tests below expect 2 for one that is done and 3
    // for one that failed, with the reason in last_error_str.
    EXPECT_TRUE(StepUntil([] { return Runner().getTask()->command_status != 1; }, 5)) << command;
    return Runner().getTask()->command_status;
  }

  std::vector<server::automation_log> KeptLogs() {
    std::vector<server::automation_log> logs;
    server_->Edit([&](server::Request& request) {
      // The rows are copied by value while the edit has the store open, so the caller can read
      // them after it has ended.
      for (const auto& row : request.store.Shared<server::automation_log>(id_)) logs.push_back(*row);
    });
    return logs;
  }

  LiveServer server_;
  int id_ = 0;
};

TEST_F(Automation, SendsOperationsAndEndsWithTheReply) {
  EXPECT_EQ(Run("GMAddItem(310001,2)"), 2);
  EXPECT_EQ(Whetstones(), 2);
  // The command may be written with brackets or with a space. The amounts add up, 2 + 3 = 5, and
  // the store is read without another wait, so status 2 must not come before the reply.
  EXPECT_EQ(Run("GMAddItem 310001,3"), 2);
  EXPECT_EQ(Whetstones(), 5);

  EXPECT_EQ(Run("GMSetLevel(999)"), 3);
  EXPECT_EQ(Runner().getTask()->last_error_str, "There is no such level.");
  EXPECT_EQ(Run("GMAddItem(310001)"), 3) << "too few values";
  EXPECT_EQ(Runner().getTask()->last_error_str, "GMAddItem takes 2 values");
  // Still 5: neither the refused level nor the incomplete command has touched the bag.
  EXPECT_EQ(Whetstones(), 5);
}

TEST_F(Automation, SavesLogLinesOnTheServerWithTheirVariablesFilledIn) {
  // The variable is set before the run, since the row's description and log content both carry
  // %who%.
  AutomationCommandHelper::setString("who", "Aria");
  EXPECT_EQ(Run("Log(smoke)"), 2);
  EXPECT_EQ(Run("SaveLog"), 2);
  // The saved lines have replies of their own, which must be in before the server's rows are read.
  ASSERT_EQ(AwaitReplies(), 0);
  const auto logs = KeptLogs();
  ASSERT_EQ(logs.size(), 2U);
  EXPECT_EQ(logs[0].content, "said by Aria");
  EXPECT_EQ(logs[0].memo, "about Aria");
  EXPECT_EQ(logs[0].tag, "smoke");
  EXPECT_EQ(logs[1].tag, "step") << "the row's name without an argument";

  Protocol_gm::GMSaveAutomationLog(std::string(2001, 'x'), "", "");
  EXPECT_NE(AwaitReplies(), 0) << "too long to keep";
  server_.options.gm = false;
  // The running server was built with the old options, so the change takes effect only through a
  // restart.
  server_.Restart();
  Protocol_gm::GMSaveAutomationLog("line", "", "");
  EXPECT_NE(AwaitReplies(), 0) << "a server without the GM operations";
  server_.options.gm = true;
  server_.Restart();
  // Neither refused line has left a row, and the two earlier ones have outlived two restarts,
  // since the data folder stays the same.
  EXPECT_EQ(KeptLogs().size(), 2U);
}

TEST_F(Automation, ClicksPressTheButtonOfAPanelOrOfAListItemByNameOrEvent) {
  OpenPanel(UIPanelType::AutomatedTestDict);
  StepFrames(2);
  // The click below needs a list item to press, so the test stops here if the list is empty.
  ASSERT_GE(UIHub::GetHolders(UIPanelType::ItemTestTask).size(), 1U);
  const auto path_now = [] { return TD::obj.Value<std::vector<int>>("AutomatedTest_TaskIdLine"); };

  // The third value is the position in the list. ExecuteString returns whether it found something
  // to press, so position 40 and an unknown panel give false.
  EXPECT_TRUE(AutomationCommandUIClick::ExecuteString("Click ItemTestTask,Btn_Task,0"));
  StepFrames(2);
  EXPECT_THAT(path_now(), ElementsAre(0, 91000)) << "the catalogue at list position 0 opened";
  EXPECT_FALSE(AutomationCommandUIClick::ExecuteString("Click ItemTestTask,Btn_Task,40")) << "no such position";
  EXPECT_FALSE(AutomationCommandUIClick::ExecuteString("Click NoSuchPanel,Btn_Back"));
  EXPECT_TRUE(AutomationCommandUIClick::ExecuteString("Click AutomatedTestDict,1")) << "by event id";
  StepFrames(2);
  // Event 1 goes one level back up: the path shrinks from 0, 91000 to 0.
  EXPECT_THAT(path_now(), ElementsAre(0));
  AutomationCommandHelper::setString("where", "Click AutomatedTestDict,Btn_Back");
  EXPECT_TRUE(AutomationCommandUIClick::ExecuteString("%where%")) << "a variable gives the whole command";
  // The panel needs some frames to close after the press before IsOpen turns false.
  StepFrames(30);
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::AutomatedTestDict));
  // As a task's command the same miss gives 2, not 3, so a task goes on when a button isn't there.
  EXPECT_EQ(Run("Click Btn_Back"), 2) << "a click that finds nothing is still done";

  // Starts at a value that no case yields, so the checks show that the call writes it. Text that
  // isn't a whole number from 0 up gives false and sets -1, and "-1" itself is refused too.
  int value = 7;
  EXPECT_TRUE(AutomationCommandUIClick::isNumberic("12", value));
  EXPECT_EQ(value, 12);
  for (const char* text : {"-1", "1.5", "", "x2"}) {
    EXPECT_FALSE(AutomationCommandUIClick::isNumberic(text, value)) << text;
    EXPECT_EQ(value, -1) << text;
  }
}

TEST_F(Automation, RecordsPressesAsClickRowsAndCopiesThemToTheClipboard) {
  // A configured row of the same id as a recorded one stays in the table through every recording.
  const auto configured = MakeRef<automation_command_config>();
  // Recording numbers its rows from 2000001, so the second recorded command meets this id.
  configured->id = 2000002;
  configured->name = "Configured";
  configured->command_string = "Click CommonTop,Btn_Back";
  auto& commands = PrototypeStorage::Instance().dict_automation_command_config;
  commands.Set(configured->id, configured);

  Runner().StartRecord();
  AutomationRecord::RecordCommand("Click ItemTestTask,Btn_Task,1", "", 2, 1);
  AutomationRecord::RecordCommand("Click CommonTop,Btn_Back", "went back", 2, 0.5f);
  // Stopping the recording is a command as well, but it must not become a row: the clipboard below
  // holds two lines for three calls.
  AutomationRecord::RecordCommand("record off", "", 7, 1);
  EXPECT_EQ(Runner().getTaskTitle(), "[Rec]Configured") << "a configured row's name for the same command";
  EXPECT_EQ(Runner().getCommandStatus(), "Recording...");
  Runner().EndRecord();
  // The first row has no configured name, so its command text serves as the name, and the empty
  // log text falls back to the name with [Rec]. The second takes the name of the configured row
  // with the same command and keeps its own "went back".
  EXPECT_EQ(platform::Clipboard(),
            "2000001\tClick ItemTestTask,Btn_Task,1\t[Rec]Click ItemTestTask,Btn_Task,1\t"
            "[Rec]Click ItemTestTask,Btn_Task,1\t2\tClick ItemTestTask,Btn_Task,1\t\t1\t0\t\r\n"
            "2000002\tConfigured\t[Rec]Configured\twent back\t2\tClick CommonTop,Btn_Back\t\t0.5\t0\t\r\n");
  EXPECT_EQ(commands.Get(2000001)->command_string, "Click ItemTestTask,Btn_Task,1");
  // The recorded row with this id went to the clipboard but didn't replace the configured one in
  // the table.
  EXPECT_EQ(commands.Get(2000002), configured);
  EXPECT_EQ(Runner().getTask()->config->id, AutomationRecord::kRecordedTask);

  Runner().StartRecord();
  EXPECT_FALSE(commands.Contains(2000001)) << "the last recording's own row leaves";
  EXPECT_EQ(commands.Get(2000002), configured);
  Runner().EndRecord();
  // A recording without presses empties the clipboard, so the rows of the last one can't be taken
  // for its result.
  EXPECT_EQ(platform::Clipboard(), "");

  // The console's command starts at its own id, or at the first for none below 1, and is itself never recorded.
  ConsoleCommands().Run("record 0");
  EXPECT_TRUE(AutomationRecord::is_recording);
  EXPECT_EQ(AutomationRecord::record_id, AutomationRecord::kFirstId);
  ConsoleCommands().Run("record off");
  ConsoleCommands().Run("record 40");
  EXPECT_EQ(AutomationRecord::record_id, 40);

  // A press on a game panel is recorded, with its list position if it has one; one on the tools' own panels isn't.
  UIHolder& dialog = OpenPanel(UIPanelType::CheckDialog);
  // The hook is checked before it is called, since the calls below stand in for real presses and
  // need it to be set.
  ASSERT_TRUE(UIHooks::Get().recordClick);
  UIHooks::Get().recordClick(dialog.insID, "Btn_Confirm");
  UIHolder& list = OpenPanel(UIPanelType::AutomatedTestDict);
  StepFrames(2);
  UIHooks::Get().recordClick(UIHub::GetHolderInsIDs(UIPanelType::ItemTestTask).at(0), "Btn_Task");
  UIHooks::Get().recordClick(list.insID, "Btn_Back");
  // Three presses leave one row: the item and the list belong to the tools and are skipped. The
  // row has id 40, where the console's command told the recording to start.
  ASSERT_EQ(AutomationRecord::record_commands.size(), 1U);
  EXPECT_EQ(AutomationRecord::record_commands[0]->id, 40);
  EXPECT_EQ(AutomationRecord::record_commands[0]->command_string, "Click CheckDialog,Btn_Confirm");
  // The recording state is static and would outlast this test, so it is ended here.
  ConsoleCommands().Run("record off");
}

}  // namespace
}  // namespace tavu
