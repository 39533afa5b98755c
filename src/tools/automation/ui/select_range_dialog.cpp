// SelectRangeDialog: a number for "InputRange", chosen on a slider.
#include "data/conditions/message_ids.h"
#include "tools/automation/automation_manager.h"
#include "tools/automation/ui/automation_panels.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

enum Slot { Btn_Confirm = 1, Proc_proc = 2, Txt_Min = 3, Txt_Max = 4, Txt_Number = 5, Txt_Des = 6 };
enum Event { SetProc_SelectRangeDialog = 1, Confirm_SelectRangeDialog = 2, Close_SelectRangeDialog = 3 };

class UIBinderSelectRangeDialog final : public UIBinder {
 public:
  float Num() const { return _Num; }
  // The number and its label change together here, so what the user reads is what confirming
  // sends.
  void SetNum(float value) {
    _Num = value;
    onUpdateTxt(Txt_Number, ToText(value));
  }
  float Min() const { return _Min; }
  void SetMin(float value) {
    _Min = value;
    onUpdateTxt(Txt_Min, ToText(value));
  }
  float Max() const { return _Max; }
  void SetMax(float value) {
    _Max = value;
    onUpdateTxt(Txt_Max, ToText(value));
  }

  void OnStart() override {
    // All three keys must be there before anything is written; otherwise the labels stay unfilled
    // and the three numbers stay 0.
    for (const std::string_view key : {kRangeMinKey, kRangeMaxKey, kRangeStepKey}) {
      if (!TD::val.Contains(key)) return;
    }
    onUpdateName(Btn_Confirm, Messages::kConfirm);
    onUpdateTxt(Txt_Des, AutomationManager::Instance().getCommandInputDesc());
    SetMin(TD::val.Get<float>(kRangeMinKey));
    SetMax(TD::val.Get<float>(kRangeMaxKey));
    // Starting at the minimum means that confirming without touching the slider gives a valid
    // answer: for a range of 10 to 50 it is 10.
    SetNum(Min());
    // The slider runs from the minimum, so that every value it gives is one the command asked for.
    onUpdateSliderMaxAndMinValue(Proc_proc, TD::val.Get(kRangeMaxKey), TD::val.Get(kRangeMinKey));
    // The handle is placed once the limits are set, since its position has a meaning only within
    // them.
    onUpdateSlider(Proc_proc, Num());
  }

  // Each move of the slider comes through here, and SetNum makes the label follow it.
  void SetProc(float value) { SetNum(value); }
  // The answer is made from the stored number, not read back from the slider or the label.
  void DoConfirm() const { Answer(ToText(_Num)); }
  void OnBtnClose() override { Answer(""); }

 private:
  static void Answer(const std::string& value) { AnswerAndClose(UIPanelType::SelectRangeDialog, value); }

  float _Num = 0;
  float _Min = 0;
  float _Max = 0;
};

}  // namespace

void RegisterSelectRangeDialog(UIHandler& handlers) {
  using Dialog = UIBinderSelectRangeDialog;
  handlers.Panel<Dialog>(UIPanelType::SelectRangeDialog)
      .On(SetProc_SelectRangeDialog, &Dialog::SetProc)
      .On(Confirm_SelectRangeDialog, &Dialog::DoConfirm)
      .OnClose(Close_SelectRangeDialog);
}

}  // namespace tavu
