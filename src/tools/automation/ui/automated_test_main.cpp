// AutomatedTestMain: the runner on screen, its playback buttons, and the opener of the tester's dialogs.
#include "shell/game_debug.h"
#include "tools/automation/automation_manager.h"
#include "tools/automation/ui/automation_panels.h"
#include "tools/events.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

enum Slot {
  Txt_TaskName = 1,
  Txt_Status = 2,
  Txt_Title = 3,
  Txt_CurrentTask = 4,
  Btn_Dict = 5,
  Btn_BackToStart = 6,
  Btn_BackToPrev = 7,
  Btn_Start = 8,
  Btn_OnlyToThis = 9,
  Btn_GoNext = 10,
  Btn_StopAmdBackToStart = 11,
  Btn_Pause = 12,
  Con_Simple = 13,
  con_Detail = 14,
  Con_Btn = 15,
  Txt_SimpleTaskName = 16,
  Txt_SimpleStatus = 17,
  Btn_Record = 18,
};
enum Event {
  ToDict_AutomatedTestMain = 1,
  BackToStart_AutomatedTestMain = 2,
  BackToPrev_AutomatedTestMain = 3,
  StartOrStop_AutomatedTestMain = 4,
  OnlyDoThis_AutomatedTestMain = 5,
  GoNext_AutomatedTestMain = 6,
  StopAmdBackToStart_AutomatedTestMain = 7,
  ClickChangeMode_AutomatedTestMain = 8,
  Pause_AutomatedTestMain = 9,
  AddSpeed_AutomatedTestMain = 10,
  ReduceSpeed_AutomatedTestMain = 11,
  Record_AutomatedTestMain = 12,
};

constexpr MessageId kCurrentTask{4957};
constexpr MessageId kCommand{4958};
constexpr MessageId kStatus{4959};
constexpr MessageId kCountDown{4960};

using enum UIStateType;

AutomationManager& Runner() { return AutomationManager::Instance(); }

// Shows the runner's state and passes button presses on to it. It keeps no copy of that state:
// UpdateUI reads it afresh after each control and on each AutomationUpdate. Mode, the choice of
// visible area, belongs to the panel alone. On other broadcasts it opens the dialogs in which the
// tester answers a command.
class UIBinderAutomatedTestMain final : public UIBinder {
 public:
  /// 0 shows neither area, 1 the detailed one, 2 the simple one.
  int Mode = 0;

  void OnStart() override {
    Mode = 0;
    onUpdateState(Con_Simple, Hide);
    onUpdateState(con_Detail, Hide);
    onUpdateName(Btn_Record, "Rec");
    UpdateUI();
  }

  void UpdateUI() {
    // Developers only, also once the switch goes off while it is open.
    if (GameDebug::CheatOpen <= 0) return Close();
    AutomationManager& runner = Runner();
    const bool recording = runner.isRecording();
    const bool playing = runner.isPlaying();
    if (recording) {
      // Visibility is left alone here, so whichever of start and pause was showing stays.
      for (const int slot : {Btn_Start, Btn_Pause, Btn_StopAmdBackToStart}) onUpdateState(slot, Disable);
    } else {
      // Enable undoes the Disable that a recording left, and the next call picks the visibility.
      // Start and pause take turns: playing hides the first and shows the second.
      onUpdateState(Btn_Start, Enable);
      onUpdateState(Btn_Start, playing ? Hide : Show);
      onUpdateState(Btn_Pause, Enable);
      onUpdateState(Btn_Pause, playing ? Show : Hide);
      onUpdateState(Btn_StopAmdBackToStart, Enable);
    }
    // This reads as (recording || playing) ? Disable : Enable, since || binds tighter than ?:.
    // Stepping and opening the task list are thus offered only while the runner neither plays nor
    // records.
    const UIStateType stepping = recording || playing ? Disable : Enable;
    for (const int slot : {Btn_BackToStart, Btn_BackToPrev, Btn_GoNext, Btn_OnlyToThis, Btn_Dict}) {
      onUpdateState(slot, stepping);
    }

    const std::string path = runner.getDisplayPath();
    onUpdateTxt(Txt_Title, path.empty() ? "--" : path);
    onUpdateTxt(Txt_CurrentTask, DataParserHelper::getMessage(kCurrentTask) + runner.getTaskTitle());
    // Both areas get the same texts whichever is visible, so ClickChangeMode only has to switch
    // visibility.
    const std::string command = DataParserHelper::getMessage(kCommand) + runner.getCommandName();
    onUpdateTxt(Txt_TaskName, command);
    onUpdateTxt(Txt_SimpleTaskName, command);
    const std::string status = DataParserHelper::getMessage(kStatus) + runner.getCommandStatus() +
                               DataParserHelper::getMessage(kCountDown) + runner.getCountDown();
    onUpdateTxt(Txt_Status, status);
    onUpdateTxt(Txt_SimpleStatus, status);
  }

  void ShowDict() const { UIHub::LoadUI(UIPanelType::AutomatedTestDict); }

  void BackToStart() { Drive(&AutomationManager::Reset); }
  void BackToPrev() { Drive(&AutomationManager::Backaward); }
  // Only plays, although its event is called StartOrStop; pausing has its own button and event.
  void Start() { Drive(&AutomationManager::Play); }
  void OnlyDoThis() { Drive(&AutomationManager::SingleStep); }
  void GoNext() { Drive(&AutomationManager::Forward); }
  void StopAmdBackToStart() { Drive(&AutomationManager::Stop); }
  void Pause() { Drive(&AutomationManager::Pause); }
  void AddSpeed() { Drive(&AutomationManager::SpeedUp); }
  void ReduceSpeed() { Drive(&AutomationManager::SpeedDown); }

  // Cycles through hidden, detailed and simple: from 0, three presses give 1, 2 and 0 again. Each
  // case sets both areas, so the result doesn't depend on what was showing before.
  void ClickChangeMode() {
    switch (Mode) {
      case 0:
        Mode = 1;
        onUpdateState(Con_Simple, Hide);
        onUpdateState(con_Detail, Show);
        break;
      case 1:
        Mode = 2;
        onUpdateState(Con_Simple, Show);
        onUpdateState(con_Detail, Hide);
        break;
      case 2:
        Mode = 0;
        onUpdateState(Con_Simple, Hide);
        onUpdateState(con_Detail, Hide);
        break;
      default:
        break;
    }
  }

  // Display setters that no button reaches; kept for layouts that want them.
  void ClickBtnChangeModeBtn() const { ShowAreas(false, true, false); }
  void ClickSimpleBtnChangeModeBtn() const { ShowAreas(false, false, true); }
  void ClickDetailBtnChangeModeBtn() const { ShowAreas(true, false, false); }

  // Asks the runner which way to go instead of keeping a flag. The label set here names what the
  // next press does: "End" after a start, "Rec" after an end.
  void DoRecord() {
    AutomationManager& runner = Runner();
    if (runner.isRecording()) {
      onUpdateName(Btn_Record, "Rec");
      runner.EndRecord();
    } else {
      onUpdateName(Btn_Record, "End");
      runner.StartRecord();
    }
  }

  void ShowCheckDialog() const { UIHub::LoadUI(UIPanelType::CheckConfirmDialog); }

  // The limits go on the blackboard before the dialog is loaded, so that they are there when it
  // starts. All three are written each time, which replaces those of an earlier question.
  void ShowSelectRangeDialog(int min, int max, int step) const {
    TD::val.Set(kRangeMinKey, min);
    TD::val.Set(kRangeMaxKey, max);
    TD::val.Set(kRangeStepKey, step);
    UIHub::LoadUI(UIPanelType::SelectRangeDialog);
  }

  void ShowInputDialog() const { UIHub::LoadUI(UIPanelType::InputDialog); }

  void ShowSelectDialog(const std::vector<std::string>& choices) const {
    // The list goes into TD::obj, unlike the range's numbers in TD::val, so a reader must look in
    // the matching store.
    TD::obj.Set(kChoicesKey, choices);
    UIHub::LoadUI(UIPanelType::SelectIndexDialog);
  }

 private:
  // Runs one control of the runner and redraws, so the panel is current even if the control
  // broadcasts nothing. It fits only members that take no arguments and return void.
  void Drive(void (AutomationManager::*control)()) {
    (Runner().*control)();
    UpdateUI();
  }

  // Sets all three areas at once: ShowAreas(false, true, false) shows con_Detail and hides the
  // other two. Mode isn't touched, so the next ClickChangeMode goes on from its old value.
  void ShowAreas(bool simple, bool detail, bool buttons) const {
    onUpdateState(Con_Simple, simple ? Show : Hide);
    onUpdateState(con_Detail, detail ? Show : Hide);
    onUpdateState(Con_Btn, buttons ? Show : Hide);
  }
};

using Main = UIBinderAutomatedTestMain;

}  // namespace

void RegisterAutomatedTestMain(UIHandler& handlers) {
  // On ties a panel event to a method, Listen a broadcast. What a broadcast carries must fit the
  // method's parameters: min, max and step in that order for AutomationInputRange, the list of
  // choices for AutomationInputEnum.
  handlers.Panel<Main>(UIPanelType::AutomatedTestMain)
      .On(ToDict_AutomatedTestMain, &Main::ShowDict)
      .On(BackToStart_AutomatedTestMain, &Main::BackToStart)
      .On(BackToPrev_AutomatedTestMain, &Main::BackToPrev)
      .On(StartOrStop_AutomatedTestMain, &Main::Start)
      .On(OnlyDoThis_AutomatedTestMain, &Main::OnlyDoThis)
      .On(GoNext_AutomatedTestMain, &Main::GoNext)
      .On(StopAmdBackToStart_AutomatedTestMain, &Main::StopAmdBackToStart)
      .On(ClickChangeMode_AutomatedTestMain, &Main::ClickChangeMode)
      .On(Pause_AutomatedTestMain, &Main::Pause)
      .On(AddSpeed_AutomatedTestMain, &Main::AddSpeed)
      .On(ReduceSpeed_AutomatedTestMain, &Main::ReduceSpeed)
      .On(Record_AutomatedTestMain, &Main::DoRecord)
      .Listen(Events::AutomationUpdate, &Main::UpdateUI)
      .Listen(Events::AutomationConfirmBox, &Main::ShowCheckDialog)
      .Listen(Events::AutomationInputRange, &Main::ShowSelectRangeDialog)
      .Listen(Events::AutomationInputString, &Main::ShowInputDialog)
      .Listen(Events::AutomationInputEnum, &Main::ShowSelectDialog);
}

}  // namespace tavu
