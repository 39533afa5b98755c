/*
 * Plays automation tasks of a single command against the open test panel and checks what the
 * dialogs show, where an answer is stored and whether the run goes on or pauses. The fixture
 * starts the UI, registers automation and enters a new character; Ask then stores the command,
 * plays it and steps frames, after which the test drives the dialog by clicks and events. The
 * runner, the configuration store and the stored answers are reached through statics, so what one
 * Ask leaves behind is there for the next.
 */
#include <gmock/gmock.h>

#include "data/conditions/automation_command_helper.h"
#include "data/prototype_storage.h"
#include "shell/game_debug.h"
#include "shell/notify_mgr.h"
#include "tests/support/engine/frames.h"
#include "tests/support/server/live_server.h"
#include "tests/support/ui/running_ui.h"
#include "tools/automation/automation.h"
#include "tools/automation/automation_manager.h"
#include "tools/automation/ui/ui_test_panels.h"
#include "tools/events.h"
#include "ui/widgets/ui_button.h"

namespace tavu {
namespace {

AutomationManager& Runner() { return AutomationManager::Instance(); }

/// The automated-test panel of a developer's character, over a task of one command.
class AutomationPanels : public testing::Test {
 protected:
  void SetUp() override {
    StartUi();
    RegisterAutomation();
    server_.EnterNewCharacter();
    // The main panel doesn't stay open while this is 0, so the tests that open it depend on this
    // line.
    GameDebug::CheatOpen = 1;
  }
  void TearDown() override { GameDebug::ResetSwitches(); }

  // Command row 1 and task 5 are overwritten on each call and the task is set anew, so a test can
  // ask several times. After the two frames callers expect the command to have started and its
  // dialog to be open.
  void Ask(const std::string& command) {
    const auto row = MakeRef<automation_command_config>();
    row->id = 1;
    row->description = "Answer me";
    row->command_string = command;
    PrototypeStorage::Instance().dict_automation_command_config.Set(1, row);
    const auto task = MakeRef<automation_task_config>();
    task->id = 5;
    task->command = "1";
    PrototypeStorage::Instance().dict_automation_task_config.Set(5, task);
    Runner().setTask(task, "A/");
    Runner().Play();
    StepFrames(2);
  }

  LiveServer server_;
};

TEST_F(AutomationPanels, TheMainPanelStaysOnlyForDevelopers) {
  GameDebug::CheatOpen = 0;
  UIHub::LoadUI(UIPanelType::AutomatedTestMain);
  StepFrames(3);
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::AutomatedTestMain));
  GameDebug::CheatOpen = 1;
  UIHolder& main = OpenPanel(UIPanelType::AutomatedTestMain);
  EXPECT_EQ(TextOf(main, 3), "--");

  // Its light shows while a task plays.
  const auto light = main.GetComponentsInChildren<UITestAnims>().at(0);
  EXPECT_EQ(light->anims.size(), 1U);
  // InputString waits for an answer, so the task is still playing when the light is looked at.
  Ask("InputString");
  StepFrames(1);
  EXPECT_TRUE(light->IsPlaying);
  EXPECT_EQ(TextOf(main, 3), "A/");
  Runner().Pause();
  StepFrames(1);
  EXPECT_FALSE(light->IsPlaying);
}

// A choice has one ItemButton per option, here seven, and the last one stands for "g". The command
// names no parameter with "To", so the answer lands in "default_enum", and status 2 marks the
// command as done.
TEST_F(AutomationPanels, AChoiceOfMoreThanFiveTakesTwoRowsAndAnswersItsText) {
  OpenPanel(UIPanelType::AutomatedTestMain);
  Ask("InputEnum(a,b,c,d,e,f,g)");
  ASSERT_TRUE(UIHub::IsOpen(UIPanelType::SelectIndexDialog));
  StepFrames(2);
  EXPECT_EQ(UIHub::GetHolders(UIPanelType::ItemButton).size(), 7U);
  Click(*UIHub::GetHolders(UIPanelType::ItemButton).back(), 1);
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::SelectIndexDialog));
  EXPECT_EQ(AutomationCommandHelper::getString("default_enum"), "g");
  EXPECT_EQ(Runner().getTask()->command_status, 2);

  Ask("InputEnum(a,b)");
  StepFrames(2);
  const UIHolder& dialog = *UIHub::GetHolders(UIPanelType::SelectIndexDialog).at(0);
  EXPECT_FALSE(dialog.GetObj(3)->ActiveInHierarchy()) << "the second row is hidden";
  EXPECT_EQ(TextOf(dialog, 1), "Answer me");
}

TEST_F(AutomationPanels, TheRangeDialogStartsAtTheMinimumAndAnswersTheSlidersValue) {
  OpenPanel(UIPanelType::AutomatedTestMain);
  Ask("InputRange(1,100) To %count%");
  ASSERT_TRUE(UIHub::IsOpen(UIPanelType::SelectRangeDialog));
  UIHolder& dialog = *UIHub::GetHolders(UIPanelType::SelectRangeDialog).at(0);
  EXPECT_EQ(TextOf(dialog, 5), "1");
  EXPECT_EQ(TextOf(dialog, 4), "100");
  // The slider's value is stored as it comes, with its fraction, although both bounds are whole
  // numbers.
  dialog.CallEvent(1, {.value = 37.5f});
  Click(dialog, 2);
  EXPECT_EQ(AutomationCommandHelper::getString("count"), "37.5");

  // Closing a dialog pauses, and the command waits on.
  Ask("InputString");
  Click(*UIHub::GetHolders(UIPanelType::InputDialog).at(0), 2);
  EXPECT_FALSE(Runner().isPlaying());
  EXPECT_EQ(Runner().getTask()->command_status, 1);
}

TEST_F(AutomationPanels, TheInputDialogConfirmedUntouchedStoresAnEmptyAnswerAndGoesOn) {
  OpenPanel(UIPanelType::AutomatedTestMain);
  // With a value there beforehand, the later "" shows that the empty answer was really written.
  AutomationCommandHelper::setString("who", "Aria");
  Ask("InputString To %who%");
  Click(*UIHub::GetHolders(UIPanelType::InputDialog).at(0), 1);
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::InputDialog));
  EXPECT_EQ(AutomationCommandHelper::getString("who"), "");
  EXPECT_EQ(Runner().getTask()->command_status, 2);
  EXPECT_TRUE(Runner().isPlaying());

  // A field emptied by the tester is an empty answer, which pauses.
  Ask("InputString To %who%");
  UIHolder& dialog = *UIHub::GetHolders(UIPanelType::InputDialog).at(0);
  // Typing and then deleting makes the field a changed one. That is what tells this case from the
  // untouched field above, which also ends up empty but completes its command.
  dialog.CallEvent(3, {.text = "B"});
  dialog.CallEvent(3, {.text = ""});
  Click(dialog, 1);
  EXPECT_FALSE(Runner().isPlaying());
  EXPECT_EQ(Runner().getTask()->command_status, 1);
}

TEST_F(AutomationPanels, WhileRecordingEveryPlaybackButtonIsDisabled) {
  UIHolder& main = OpenPanel(UIPanelType::AutomatedTestMain);
  // The same click starts and ends a recording, so the button in object 18 has to stay enabled
  // while the playback buttons are not.
  Click(main, 12);
  EXPECT_TRUE(Runner().isRecording());
  StepFrames(1);
  // Pause, hidden while nothing plays, is left out.
  for (const int slot : {5, 6, 7, 8, 9, 10, 11}) {
    const auto button = main.GetObj(slot)->GetComponent<UIButton>();
    EXPECT_FALSE(button->IsEnable()) << slot;
  }
  EXPECT_TRUE(main.GetObj(18)->GetComponent<UIButton>()->IsEnable());
  const auto caption = [&] { return main.GetObj(18)->GetComponent<UIButton>()->btnName->GetText(); };
  EXPECT_EQ(caption(), "End");
  Click(main, 12);
  EXPECT_EQ(caption(), "Rec");
  // The caption is checked straight after the click, the playback buttons a frame later.
  StepFrames(1);
  EXPECT_TRUE(main.GetObj(5)->GetComponent<UIButton>()->IsEnable());
}

}  // namespace
}  // namespace tavu
