// SelectIndexDialog: one of the choices of "InputEnum", each an ItemButton.
#include "tools/automation/automation_manager.h"
#include "tools/automation/ui/automation_panels.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

/// The first list holds this many; the second, the rest.
constexpr std::size_t kFirstLine = 5;

using enum UIStateType;

// A free function, because both binders answer with it: an item button is a panel of its own type,
// yet its click must close the whole dialog.
void Answer(const std::string& value) { AnswerAndClose(UIPanelType::SelectIndexDialog, value); }

class UIBinderSelectIndexDialog final : public UIBinder {
 public:
  enum Slot { Txt_Des = 1, Lst_SelectBtns = 2, Lst_SelectBtns2 = 3 };
  enum Event { Close_SelectIndexDialog = 1 };

  std::vector<std::string> str;

  void OnStart() override {
    // Without choices nothing is filled in, and the description isn't written either.
    if (!TD::obj.Contains(kChoicesKey)) return;
    str = TD::obj.Value<std::vector<std::string>>(kChoicesKey);
    onUpdateTxt(Txt_Des, AutomationManager::Instance().getCommandInputDesc());
    // Seven choices put the first five in the first list and the last two in the second. Exactly
    // five take the other branch, so the second list is never shown empty.
    if (str.size() > kFirstLine) {
      onUpdateLst(Lst_SelectBtns, std::vector(str.begin(), str.begin() + kFirstLine));
      onUpdateLst(Lst_SelectBtns2, std::vector(str.begin() + kFirstLine, str.end()));
      onUpdateState(Lst_SelectBtns2, Show);
    } else {
      onUpdateLst(Lst_SelectBtns, str);
      onUpdateState(Lst_SelectBtns2, Hide);
    }
  }

  void OnBtnClose() override { Answer(""); }
};

class UIBinderItemButton final : public ItemBinder<std::string> {
 public:
  enum Slot { Btn_Select = 1 };
  enum Event { onSelect_ItemButton = 1 };

  /// The choice that it stands for.
  std::string index;

  // The choice is copied on every refresh, so a button that is given other data answers with what
  // it now shows.
  void Refresh() override {
    index = data;
    onUpdateName(Btn_Select, index);
  }

  void onSelect() const { Answer(index); }
};

}  // namespace

void RegisterSelectIndexDialog(UIHandler& handlers) {
  handlers.Panel<UIBinderSelectIndexDialog>(UIPanelType::SelectIndexDialog)
      .OnClose(UIBinderSelectIndexDialog::Close_SelectIndexDialog);
  handlers.Panel<UIBinderItemButton>(UIPanelType::ItemButton)
      .On(UIBinderItemButton::onSelect_ItemButton, &UIBinderItemButton::onSelect);
}

}  // namespace tavu
