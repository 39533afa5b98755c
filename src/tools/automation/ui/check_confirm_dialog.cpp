// CheckConfirmDialog: what to do after a failed command, or a yes or no for "ConfirmBox".
#include "data/conditions/message_ids.h"
#include "tools/automation/automation_manager.h"
#include "tools/automation/ui/automation_panels.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

// Slots and events are numbered separately, so 2 is the confirm button as a slot and the closing
// as an event.
enum Slot { Txt_Des = 1, Btn_Confirm = 2, Btn_Cancel = 3 };
enum Event { Confirm_CheckConfirmDialog = 1, Close_CheckConfirmDialog = 2, DoCanCel_CheckConfirmDialog = 3 };

class UIBinderCheckConfirmDialog final : public UIBinder {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_Des, AutomationManager::Instance().getCommandInputDesc());
    onUpdateName(Btn_Cancel, Messages::kCancel);
    onUpdateName(Btn_Confirm, Messages::kConfirm);
  }

  // Closing without a choice answers with the empty text, which whoever waits for the answer can
  // tell from "1" for confirm and "0" for cancel.
  void OnBtnClose() override { Answer(""); }

  static void Answer(const std::string& value) { AnswerAndClose(UIPanelType::CheckConfirmDialog, value); }
};

}  // namespace

// Confirm and cancel read nothing from the panel, so their handlers call the static Answer and
// need no binder.
void RegisterCheckConfirmDialog(UIHandler& handlers) {
  using Dialog = UIBinderCheckConfirmDialog;
  handlers.Panel<Dialog>(UIPanelType::CheckConfirmDialog)
      .On(Confirm_CheckConfirmDialog, [] { Dialog::Answer("1"); })
      .OnClose(Close_CheckConfirmDialog)
      .On(DoCanCel_CheckConfirmDialog, [] { Dialog::Answer("0"); });
}

}  // namespace tavu
