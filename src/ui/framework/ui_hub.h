#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/framework/ui_binder.h"
#include "ui/framework/ui_holder.h"

namespace tavu {

class UIBrowsing;
namespace gui {
struct Sprite;
}

/// Opens, finds, shows, hides and closes panels. A live view is one that is registered and not lying in a pool; a
/// top-level one is no list item, son item or child panel.
namespace UIHub {

/// Empty if it can't be opened, or if the guide defers it. An empty name means the type's default template.
Handle<SceneObject> LoadUI(UIPanelType type, std::string_view prefabName = {});
/// The same, giving the new panel's view-model.
template <class T>
Ref<T> LoadUI(UIPanelType type, std::string_view prefabName = {}) {
  const Handle<SceneObject> panel = LoadUI(type, prefabName);
  return panel ? panel->GetComponent<UIHolder>()->GetBinder<T>() : nullptr;
}
/// Tells the lobby's main menu first.
Handle<SceneObject> Clear4LoadUI(UIPanelType newPanel);
/// A closed panel has faded out: the corners that its window still covered, if it was a dialog, come back.
void OnFadedOut(const UIHolder& panel);

void CloseUI(int instanceID);
void CloseUI(UIPanelType type);
/// Leaves the browse history alone.
void CloseUI4PopupAll(int instanceID);
void Clear();
/// Closes every top-level panel but the loading screen.
void ClearSceneAll();
/// Closes every page of the browse history.
void ClearExceptSceneDefault();

Handle<UIHolder> GetHolder(int insID);
/// The live views of a type, in the order of registering.
std::vector<Handle<UIHolder>> GetHolders(UIPanelType type);
/// Whether a live view of a type passes `test`, without gathering them: asked at every frame.
bool AnyHolder(UIPanelType type, const std::function<bool(const UIHolder&)>& test);
std::vector<int> GetHolderInsIDs(UIPanelType type);
bool IsOpen(UIPanelType type);
/// How a dialog that covers the window under it treats that one's dimmed screen.
enum class DimUnder { Again, Once };
/// Makes a dialog's window at least as tall as the window of the nearest panel drawn under it, so that none of that
/// one shows round it where their templates give them one top. False, changing nothing, if either has no window.
/// With `DimUnder::Once`, a dialog whose window then covers that one whole, where another dialog's screen dims what
/// lies under them already, leaves its own dimmed screen clear: the screen round the windows is dimmed once, not twice.
bool CoverWindowUnder(const UIHolder& dialog, DimUnder dim = DimUnder::Again);
/// What `DimUnder::Once` asks for, for a dialog whose window keeps its own size: its dimmed screen clear while its
/// window covers a dimmed window under it whole, weighed again at each frame.
void DimOnceOverWindowUnder(const UIHolder& dialog);
void DimOnceOverWindowUnder(int dialogInsID);

template <class T = UIBinder>
Ref<T> GetBinder(int insID) {
  const Handle<UIHolder> holder = GetHolder(insID);
  return holder ? holder->GetBinder<T>() : nullptr;
}
/// Leaves out view-models of another class.
template <class T = UIBinder>
std::vector<Ref<T>> GetBinders(UIPanelType type) {
  std::vector<Ref<T>> binders;
  for (const Handle<UIHolder>& holder : GetHolders(type)) {
    if (Ref<T> binder = holder->GetBinder<T>()) binders.push_back(std::move(binder));
  }
  return binders;
}
template <class T = UIBinder>
Ref<T> GetFirstBinder(UIPanelType type) {
  const auto holders = GetHolders(type);
  return holders.empty() ? nullptr : holders.front()->GetBinder<T>();
}

/// The type of the newest live top-level panel, backgrounds aside.
UIPanelType GetHolderToppest();
/// Also passes over the waiting indicator and the change tips.
UIPanelType GetHolderToppestIgnoreTipStrsChange();
bool IsToppestCheckDlgTyp();
/// The browse history is empty.
bool IsTheFirstOneOfScene();
UIBrowsing& Browsing();

/// With the panel's background and previews.
void ShowPanel(int insID);
void HidePanel(int insID);
void ShowPanel(UIPanelType type);
void HidePanel(UIPanelType type);
/// Hides every top-level panel; `ShowAll` shows those of `UILinker::uiShowHolderDict()` again.
void HideAll();
void ShowAll();
/// Shows or hides an object through its `Show` and `Hide` animations, if it has them.
void ToggleItem(Handle<SceneObject> object, bool isActive);

bool CheckSpecialPanel(UIPanelType type);
/// Whether its class is one that neither the browse history nor "UI_IsUsingUI" counts.
bool CheckSpecialPanel4NotUsingUI(UIPanelType type);
bool CheckGlobalPanels(UIPanelType type);
/// These broadcast "UI_IsUsingUI".
void CheckUsingUIByLoad(const UIHolder& holder);
void CheckUsingUIByUnload(const UIHolder& holder);
/// Has the open panels fill themselves again.
void RestartAllUI();
Ref<gui::Sprite> LoadSprite(std::string_view name);

// Standard dialogs; standard_dialogs.h has what their view-models implement.

/// The check dialog shows no title.
void LoadCheckDialogUI(const std::string& title, const std::string& des, const DialogButtons& btnsTextDict,
                       DialogResponse onBtnResponce = {});
/// `obj` is a text or an item.
void LoadCheckDialogUI_OneBtn(const std::string& title, const AnyValue& obj, std::function<void()> onConfirm = {},
                              std::function<void()> onCancel = {}, const std::string& btnConfirmName = {});
void LoadCheckCostDialogUI(const std::string& costTitle, const std::string& costIcon, int cost, const std::string& des,
                           const DialogButtons& btnsTextDict, DialogResponse onBtnResponce = {});
void LoadCheckDialog_Shop(const std::string& rewardTitle, const std::string& cost, const std::string& firstRewardDes,
                          int mode, const DialogButtons& btnsTextDict, DialogResponse onBtnResponce = {});
void LoadCheckDialog_Warning(const std::string& des, const DialogButtons& btnsTextDict,
                             DialogResponse onBtnResponce = {});
void LoadCheckDialog_Notify(const std::string& des, const DialogButtons& btnsTextDict,
                            DialogResponse onBtnResponce = {});
void LoadWebViewUI(const std::string& title, const std::string& url);
/// `time` is in seconds.
void LoadSysNotifyUI(const std::string& des, float time);
void LoadWaiting();
void CloseWaiting();

/// The usual captions: confirm alone, and confirm with cancel.
DialogButtons ConfirmButton();
DialogButtons ConfirmAndCancelButtons();
/// A response that acts on `Confirm` only.
DialogResponse OnConfirm(std::function<void()> action);

/// The back key.
void CommonBack();
void OnGamePlatformExit();

// Called by the UI logic.
void OnStart();
void OnUpdate();
void OnEnd();

}  // namespace UIHub
}  // namespace tavu
