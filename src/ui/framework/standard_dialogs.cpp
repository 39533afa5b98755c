/*
 * Opens the common dialogs and handles the back button and the platform's request to exit. The
 * dialog functions load a panel by type and pass their arguments to its interface, so callers need
 * not know the concrete dialog. Answers come back through a DialogResponse, which OnConfirm builds
 * from a plain action; both ways of quitting use it.
 */
#include "ui/framework/standard_dialogs.h"

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "engine/platform/platform.h"
#include "net/platform_manager.h"
#include "ui/framework/ui_browsing.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/ui_hub.h"

namespace tavu::UIHub {
namespace {

using Type = UIPanelType;

constexpr MessageId kAskToQuit{10018};

template <class Dialog, class... Arguments>
void Open(Type type, Arguments&&... arguments) {
  // If the panel doesn't load, the arguments are dropped and the response is never called.
  if (const Ref<Dialog> dialog = LoadUI<Dialog>(type)) dialog->SetInfo(std::forward<Arguments>(arguments)...);
}

// An unset hook counts as false; calling an empty std::function would throw.
bool Holds(const std::function<bool()>& hook) { return hook && hook(); }

void AskToQuit(std::function<void()> quit) {
  // Confirm is the only button offered, and `quit` runs on that answer alone.
  LoadCheckDialog_Notify(DataParserHelper::getMessage(kAskToQuit), ConfirmButton(), OnConfirm(std::move(quit)));
}

}  // namespace

void LoadCheckDialogUI(const std::string& /*title*/, const std::string& des, const DialogButtons& btnsTextDict,
                       DialogResponse onBtnResponce) {
  Open<ICheckDialog>(Type::CheckDialog, des, btnsTextDict, std::move(onBtnResponce));
}

void LoadCheckDialogUI_OneBtn(const std::string& title, const AnyValue& obj, std::function<void()> onConfirm,
                              std::function<void()> onCancel, const std::string& btnConfirmName) {
  Open<ICheckDialogOneBtn>(Type::CheckDialog_OneBtn, title, obj, std::move(onConfirm), std::move(onCancel),
                           btnConfirmName);
}

void LoadCheckCostDialogUI(const std::string& costTitle, const std::string& costIcon, int cost, const std::string& des,
                           const DialogButtons& btnsTextDict, DialogResponse onBtnResponce) {
  // This dialog takes the response before the button texts, the reverse of the other check
  // dialogs.
  Open<ICheckCostDialog>(Type::CheckCostDialog, costTitle, costIcon, cost, des, std::move(onBtnResponce), btnsTextDict);
}

void LoadCheckDialog_Shop(const std::string& rewardTitle, const std::string& cost, const std::string& firstRewardDes,
                          int mode, const DialogButtons& btnsTextDict, DialogResponse onBtnResponce) {
  Open<ICheckDialogShop>(Type::CheckDialog_Shop, rewardTitle, cost, firstRewardDes, mode, btnsTextDict,
                         std::move(onBtnResponce));
}

void LoadCheckDialog_Warning(const std::string& des, const DialogButtons& btnsTextDict, DialogResponse onBtnResponce) {
  Open<ICheckDialog>(Type::CheckDialog_Warning, des, btnsTextDict, std::move(onBtnResponce));
}

void LoadCheckDialog_Notify(const std::string& des, const DialogButtons& btnsTextDict, DialogResponse onBtnResponce) {
  Open<ICheckDialog>(Type::CheckDialog_Notify, des, btnsTextDict, std::move(onBtnResponce));
}

void LoadWebViewUI(const std::string& title, const std::string& url) { Open<IWebViewPanel>(Type::WebView, title, url); }

void LoadSysNotifyUI(const std::string& des, float time) {
  // Closing first makes a notice that is still up give way to the new one.
  CloseUI(Type::SystemNotify);
  const Handle<SceneObject> panel = LoadUI(Type::SystemNotify);
  // The text and the time reach the panel through the notice queue, if one is set.
  if (const auto& notices = UIHooks::Get().noticeQueue; notices && panel) notices->Setinfo(panel, des, time);
}

void LoadWaiting() { LoadUI(Type::Waiting); }

void CloseWaiting() { CloseUI(Type::Waiting); }

DialogButtons ConfirmButton() {
  return {{UIEnum_CheckDlgBtnType::Confirm, DataParserHelper::getMessage(Messages::kConfirm)}};
}

DialogButtons ConfirmAndCancelButtons() {
  DialogButtons buttons = ConfirmButton();
  buttons[UIEnum_CheckDlgBtnType::Cancel] = DataParserHelper::getMessage(Messages::kCancel);
  return buttons;
}

DialogResponse OnConfirm(std::function<void()> action) {
  // The action is moved into the response, since the dialog answers long after this call has
  // returned. It must not be empty, as it is called unchecked on Confirm; other buttons do
  // nothing.
  return [action = std::move(action)](UIEnum_CheckDlgBtnType pressed) {
    if (pressed == UIEnum_CheckDlgBtnType::Confirm) action();
  };
}

void CommonBack() {
  const UIHooks& hooks = UIHooks::Get();
  // The press is swallowed while a guide or cutscene plays or a check dialog is on top, so none of
  // them can be backed out of.
  if (Holds(hooks.isGuidePlaying) || Holds(hooks.isCutscenePlaying) || IsToppestCheckDlgTyp()) return;
  // Going back through the open pages comes before quitting: a press that Popup handles ends here,
  // and only one that it doesn't handle reaches the exit below. There a platform plugin shows its
  // own exit, and the game's dialog is used without one.
  if (Browsing().Popup()) return;
  if (const auto& plugin = PlatformManager::Instance().CurrentPlugin()) {
    plugin->ExitGame();
  } else {
    AskToQuit(platform::RequestQuit);
  }
}

void OnGamePlatformExit() {
  AskToQuit([] {
    // The plugin is looked up again when the player confirms, not captured when the dialog opens.
    if (const auto& plugin = PlatformManager::Instance().CurrentPlugin()) plugin->ConfirmExitGame();
  });
}

}  // namespace tavu::UIHub
