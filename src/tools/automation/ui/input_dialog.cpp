// InputDialog: a text for "InputString".
#include "data/conditions/message_ids.h"
#include "tools/automation/automation_manager.h"
#include "tools/automation/ui/automation_panels.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

enum Slot { Input_UserNameOrId = 1, Btn_Confirm = 2, Txt_PlaceHolder = 3 };
enum Event { DoConfirm_InputDialog = 1, Close_InputDialog = 2, Imput_UserNameOrId_InputDialog = 3 };

class UIBinderInputDialog final : public UIBinder {
 public:
  /// The text that the field last reported; none until it reports one.
  std::optional<std::string> _InputUserNameOrId;

  void OnStart() override {
    onUpdateTxt(Txt_PlaceHolder, AutomationManager::Instance().getCommandInputDesc());
    onUpdateName(Btn_Confirm, Messages::kConfirm);
  }

  /// Every change is kept; the end of editing says nothing new.
  void SetInputName(const std::string& text, bool ended) {
    if (!ended) _InputUserNameOrId = text;
  }

  void DoConfirm() const { Answer(_InputUserNameOrId); }
  void OnBtnClose() override { Answer(""); }

 private:
  static void Answer(const std::optional<std::string>& value) { AnswerAndClose(UIPanelType::InputDialog, value); }
};

}  // namespace

void RegisterInputDialog(UIHandler& handlers) {
  using Dialog = UIBinderInputDialog;
  handlers.Panel<Dialog>(UIPanelType::InputDialog)
      .On(DoConfirm_InputDialog, &Dialog::DoConfirm)
      .OnClose(Close_InputDialog)
      .On(Imput_UserNameOrId_InputDialog, &Dialog::SetInputName);
}

}  // namespace tavu
