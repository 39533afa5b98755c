#include "ui/framework/ui_hub.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/core/log.h"
#include "engine/gui/image.h"
#include "engine/gui/layout.h"
#include "engine/gui/rect_transform.h"
#include "game/events.h"
#include "ui/events.h"
#include "ui/framework/cell_park.h"
#include "ui/framework/dialog_background.h"
#include "ui/framework/module_asset.h"
#include "ui/framework/ui_asset.h"
#include "ui/framework/ui_browsing.h"
#include "ui/framework/ui_handler.h"
#include "ui/framework/ui_hooks.h"
#include "ui/framework/ui_linker.h"
#include "ui/framework/ui_notify_mgr.h"
#include "ui/framework/ui_scene.h"
#include "ui/framework/widget_interfaces.h"

namespace tavu::UIHub {
namespace {

using Type = UIPanelType;

bool IsLiveTopLevel(const Handle<UIHolder>& holder) { return holder && !holder->isEmbed() && !holder->IsInThePool(); }

bool DeferForGuide(Type type) {
  const UIHooks& hooks = UIHooks::Get();
  if (type != Type::OffLineAward && type != Type::FightPowerLevelUpNotify) return false;
  if (!hooks.checkIsGuiding || !hooks.checkIsGuiding()) return false;
  hooks.addDelayShowUI(type);
  return true;
}

std::string_view BackgroundTemplate(UIEnum_DlgBG background) {
  if (background == UIEnum_DlgBG::A_100) return "UI_DialogBG_A_100";
  return background == UIEnum_DlgBG::A_0 ? "UI_DialogBG_A_0" : "UI_DialogBG_Normal_75";
}

Handle<UIHolder> HolderOf(Handle<SceneObject> panel) { return panel ? panel->GetComponent<UIHolder>() : nullptr; }

/// Opens a dialog's background in the dialog's layer, and gives its instance id.
int OpenBackground(Type type, Enum_UIAsset layer) {
  if (!UICatalogue::CheckPanelIsDialog(type)) return kNoId;
  const auto background = HolderOf(LoadUI(Type::DialogBG, BackgroundTemplate(UICatalogue::GetPaneDialogBgTyp(type))));
  if (!background) return kNoId;
  UIAsset::Instance()->SetRoot(layer, background->Object());
  return background->insID;
}

void BindCloseEvtToDarkBg(const UIHolder& dialog) {
  const Ref<UIBinder>& binder = dialog.GetBinder();
  if (!binder) return UILogError("no binder has been constructed for the panel: " + EnumName(dialog.typeID));
  if (const auto background = GetBinder<UIBinderDialogBG>(dialog.dialogBg)) {
    background->onTriggerHostPanel.Add(binder.Get(), &UIBinder::OnBtnClose);
  }
}

/// Where the object is drawn in the one canvas: its and its ancestors' places among their siblings, from the root.
std::vector<int> DrawPlace(const SceneObject& object) {
  std::vector<int> place;
  for (const SceneObject* each = &object; each; each = each->Parent().Get()) place.push_back(each->SiblingIndex());
  std::ranges::reverse(place);
  return place;
}

/// Whether `outer` lies over all of `inner` on the screen, within a unit of the layout.
bool Encloses(const gui::RectTransform& outer, const gui::RectTransform& inner) {
  const std::array<Vec3, 4> a = outer.WorldCorners(), b = inner.WorldCorners();
  const float slack = outer.Width() > 0 ? std::abs(a[2].x - a[0].x) / outer.Width() : 0;
  const auto [ax0, ax1] = std::minmax({a[0].x, a[2].x});
  const auto [ay0, ay1] = std::minmax({a[0].y, a[2].y});
  const auto [bx0, bx1] = std::minmax({b[0].x, b[2].x});
  const auto [by0, by1] = std::minmax({b[0].y, b[2].y});
  return ax0 <= bx0 + slack && ay0 <= by0 + slack && ax1 >= bx1 - slack && ay1 >= by1 - slack;
}

/// Whether the screen under a dialog is dimmed already, by another dialog's background that darkens.
bool DimmedUnder(const UIHolder& dialog) {
  const std::vector<int> place = DrawPlace(dialog.Object());
  for (const auto& [insID, holder] : UILinker::uiHolderDict()) {
    if (!IsLiveTopLevel(holder) || holder->typeID != Type::DialogBG || insID == dialog.dialogBg) continue;
    if (!holder->Object().ActiveInHierarchy() || DrawPlace(holder->Object()) >= place) continue;
    const auto image = holder->Object().GetComponent<gui::Image>();
    if (image && image->GetColor().a > 0) return true;
  }
  return false;
}

/// A dialog's background, or a panel that is its own dimmed screen.
bool DimsScreen(const UIHolder& holder) {
  return holder.typeID == Type::DialogBG || holder.Object().Tag() == kDimmedScreenTag;
}

/// Dialogs that have closed and still fade out. Their backgrounds close as they start to, but their windows' rims
/// still stand over what they covered until they have gone.
std::vector<Handle<UIHolder>>& FadingDialogs() {
  static auto& fading = *new std::vector<Handle<UIHolder>>;  // Never freed: views still close as the program ends.
  return fading;
}

/// While the hub closes everything, nothing is covered again.
bool& Clearing() {
  static bool clearing = false;
  return clearing;
}

bool FadingOut(const Handle<UIHolder>& dialog) {
  return dialog && dialog->animState() == UIStateType::Close && dialog->Object().ActiveInHierarchy() &&
         !dialog->Object().IsBeingDestroyed();
}

/// A window drawn under a dialog's dimmed screen keeps its close and help hidden, which would otherwise stand beside
/// the dialog's own, unless the dialog covered them whole; they come back once the dialog has faded out.
void CoverCorners() {
  if (Clearing()) return;
  std::optional<std::vector<int>> topDim;
  const auto over = [&topDim](const SceneObject& object) {
    std::vector<int> place = DrawPlace(object);
    if (!topDim || place > *topDim) topDim = std::move(place);
  };
  for (const auto& [insID, holder] : UILinker::uiHolderDict()) {
    if (!IsLiveTopLevel(holder) || !DimsScreen(*holder) || !holder->Object().ActiveInHierarchy()) continue;
    over(holder->Object());
  }
  std::erase_if(FadingDialogs(), [](const Handle<UIHolder>& dialog) { return !FadingOut(dialog); });
  for (const Handle<UIHolder>& dialog : FadingDialogs()) over(dialog->Object());
  const auto snapshot = UILinker::uiHolderDict().values_container();
  std::vector<Handle<UIHolder>> uncovered;
  for (const auto& [insID, holder] : snapshot) {
    if (!IsLiveTopLevel(holder) || holder->typeID == Type::DialogBG) continue;
    const bool covered = topDim && DrawPlace(holder->Object()) < *topDim;
    if (!covered && holder->CornersCovered()) uncovered.push_back(holder);
    holder->SetCornersCovered(covered);
  }
  // A dialog fades out in the frame's updates, after which a list filled under the corners meanwhile would build its
  // items only in its next update: the page's first frame would show it empty.
  for (const Handle<UIHolder>& holder : uncovered) {
    if (holder) holder->BuildCornerLists();
  }
}

void RemoveUI(int instanceID, bool inHistory) {
  const Handle<UIHolder> holder = GetHolder(instanceID);
  if (!holder) return;
  if (holder->isEmbed() && UICatalogue::CheckPanelIsDialog(holder->typeID)) {
    UILogError(fmt::format("a embed holder: {0} must not be the dialog type!!!", EnumName(holder->typeID)));
  }
  UILinker::RemoveHolderDictElement(instanceID);
  if (inHistory) Browsing().Backup4BrowseUI(*holder, false);
  // Before it closes its background, so that what it covers stays covered meanwhile.
  if (holder->dialogBg != kNoId || holder->Object().Tag() == kDimmedScreenTag) FadingDialogs().push_back(holder);
  holder->OnClose();
  CoverCorners();
  UINotifyMgr::Broadcast(Events::UIUnloadUIPanel4MainTown, instanceID);
}

Type Toppest(std::initializer_list<Type> ignored) {
  const UIHolder* top = nullptr;
  for (const auto& [insID, holder] : UILinker::uiHolderDict()) {
    if (!IsLiveTopLevel(holder) || std::ranges::count(ignored, holder->typeID) > 0) continue;
    if (!top || insID > top->insID) top = holder.Get();
  }
  return top ? top->typeID : Type::None;
}

void TogglePanel(int insID, bool show) {
  const Handle<UIHolder> holder = GetHolder(insID);
  if (!holder) return;
  if (const Ref<UIBinder> binder = holder->GetBinder()) binder->Toggle3DModel(show);
  holder->ToggleDialogBg(show);
  ToggleItem(&holder->Object(), show);
  CoverCorners();
}

void ToggleAll(const UILinker::HolderDict& holders, bool isActive) {
  const auto snapshot = holders.values_container();
  for (const auto& [insID, holder] : snapshot) {
    if (IsLiveTopLevel(holder)) ToggleItem(&holder->Object(), isActive);
  }
  CoverCorners();
}

}  // namespace

Handle<SceneObject> LoadUI(Type type, std::string_view prefabName) {
  const Handle<UIAsset> assets = UIAsset::Instance();
  if (DeferForGuide(type) || !assets) return {};
  const std::string_view name = prefabName.empty() ? UICatalogue::GetPrefabName(type) : prefabName;
  if (name.empty()) return {};
  if (!UIHandler::Instance().Panels().contains(type) && !Module_Asset::GetTemplateRef(name)) {
    UILogWarning("no panel is registered for the type " + EnumName(type));
    return {};
  }

  const Enum_UIAsset layer = assets->GetUIRootTyp(type);
  const int background = OpenBackground(type, layer);
  const Handle<SceneObject> panel = assets->LoadPanelByName(name, layer);
  const Handle<UIHolder> holder = HolderOf(panel);
  if (!holder || !GetHolder(holder->insID)) {  // It failed to load, or closed itself as it started.
    CloseUI(background);
    return {};
  }

  Browsing().Backup4BrowseUI(*holder, true);
  holder->dialogBg = background;
  if (background != kNoId && layer != Enum_UIAsset::UI_CheckDlg) BindCloseEvtToDarkBg(*holder);
  CoverCorners();
  UINotifyMgr::Broadcast(Events::UILoadUIPanel4MainTown, type);
  UINotifyMgr::Broadcast(Events::UILoadUIPanel, type);
  return panel;
}

void OnFadedOut(const UIHolder& panel) {
  if (std::ranges::any_of(FadingDialogs(), [&panel](const Handle<UIHolder>& dialog) { return dialog.Get() == &panel; }))
    CoverCorners();
}

Handle<SceneObject> Clear4LoadUI(Type newPanel) {
  UINotifyMgr::Broadcast(Events::UILoadUIPanel4LobbyMainMenu, newPanel);
  return LoadUI(newPanel);
}

void CloseUI(int instanceID) { RemoveUI(instanceID, true); }

void CloseUI(Type type) {
  for (const int insID : GetHolderInsIDs(type)) CloseUI(insID);
}

void CloseUI4PopupAll(int instanceID) { RemoveUI(instanceID, false); }

void Clear() {
  Browsing().OnReset();
  // What a dialog hid comes back first, so that everything closes as it would shown: views made while it was hidden
  // wake as it shows, and would otherwise outlive the hub.
  Clearing() = true;
  for (const Handle<UIHolder>& holder : UILinker::AllHolders()) {
    if (holder) holder->SetCornersCovered(false);
  }
  for (const Handle<UIHolder>& holder : UILinker::AllHolders()) {
    if (!holder) continue;
    holder->OnClose();
    UILinker::RemoveHolderDictElement(holder->insID);
  }
  Clearing() = false;
  CellPark::Clear();
}

void ClearSceneAll() {
  for (const Handle<UIHolder>& holder : UILinker::AllHolders()) {
    if (!IsLiveTopLevel(holder) || CheckGlobalPanels(holder->typeID) || holder->typeID == Type::DialogBG) continue;
    UILinker::RemoveHolderDictElement(holder->insID);
    holder->OnClose();
  }
  Browsing().OnReset();
}

void ClearExceptSceneDefault() { Browsing().RollbackAll(); }

Handle<UIHolder> GetHolder(int insID) { return ValueOr(UILinker::uiHolderDict(), insID); }

std::vector<Handle<UIHolder>> GetHolders(Type type) {
  std::vector<Handle<UIHolder>> holders;
  for (const auto& [insID, holder] : UILinker::uiHolderDict()) {
    if (holder && holder->typeID == type && !holder->IsInThePool()) holders.push_back(holder);
  }
  return holders;
}

bool AnyHolder(Type type, const std::function<bool(const UIHolder&)>& test) {
  for (const auto& [insID, holder] : UILinker::uiHolderDict()) {
    if (holder && holder->typeID == type && !holder->IsInThePool() && test(*holder)) return true;
  }
  return false;
}

std::vector<int> GetHolderInsIDs(Type type) {
  std::vector<int> ids;
  for (const Handle<UIHolder>& holder : GetHolders(type)) ids.push_back(holder->insID);
  return ids;
}

bool IsOpen(Type type) { return !GetHolders(type).empty(); }

namespace {

constexpr std::string_view kWindow = "Window";

/// The first window in the subtree, depth first, that is shown as far as the subtree goes.
Handle<SceneObject> ShownWindow(SceneObject& object) {
  if (!object.ActiveSelf()) return {};
  if (object.Name() == kWindow) return &object;
  for (SceneObject* child : object.ChildList()) {
    if (const Handle<SceneObject> found = ShownWindow(*child)) return found;
  }
  return {};
}

/// The panel's first shown window, else its first: a template that holds two layouts, as the rules' plain dialog and
/// the maze's parchment, hides the one it doesn't use.
Handle<SceneObject> WindowOf(SceneObject& panel) {
  const Handle<SceneObject> window = ShownWindow(panel);
  return window ? window : panel.FindInTree(kWindow);
}

/// The window of the nearest panel drawn under a dialog, if both have one: the dialog's first.
std::optional<std::pair<Handle<gui::RectTransform>, Handle<gui::RectTransform>>> WindowAndWindowUnder(
    const UIHolder& dialog) {
  const Handle<SceneObject> window = WindowOf(dialog.Object());
  const std::vector<int> place = DrawPlace(dialog.Object());
  Handle<SceneObject> under;
  std::vector<int> underPlace;
  for (const auto& [insID, holder] : UILinker::uiHolderDict()) {
    if (!IsLiveTopLevel(holder) || holder->typeID == Type::DialogBG || !holder->Object().ActiveInHierarchy()) continue;
    std::vector<int> at = DrawPlace(holder->Object());
    if (at >= place || (under && at < underPlace)) continue;
    if (const Handle<SceneObject> found = WindowOf(holder->Object())) {
      under = found;
      underPlace = std::move(at);
    }
  }
  const auto rect = window ? window->GetComponent<gui::RectTransform>() : nullptr;
  const auto beneath = under ? under->GetComponent<gui::RectTransform>() : nullptr;
  if (!rect || !beneath) return std::nullopt;
  return std::pair{rect, beneath};
}

void DimOnce(const UIHolder& dialog, const gui::RectTransform& window, const gui::RectTransform& under) {
  if (const auto background = GetBinder<UIBinderDialogBG>(dialog.dialogBg)) {
    background->SetClear(Encloses(window, under) && DimmedUnder(dialog));
  }
}

}  // namespace

bool CoverWindowUnder(const UIHolder& dialog, DimUnder dim) {
  const auto windows = WindowAndWindowUnder(dialog);
  if (!windows || !gui::TemplateLayout::SetLeastHeight(*windows->first, windows->second->Height())) return false;
  if (dim == DimUnder::Once) DimOnceOverWindowUnder(dialog);
  return true;
}

void DimOnceOverWindowUnder(const UIHolder& dialog) {
  if (const auto background = GetBinder<UIBinderDialogBG>(dialog.dialogBg)) background->dimsOnceFor = dialog.insID;
  if (const auto windows = WindowAndWindowUnder(dialog)) DimOnce(dialog, *windows->first, *windows->second);
}

void DimOnceOverWindowUnder(int dialogInsID) {
  if (const Handle<UIHolder> dialog = GetHolder(dialogInsID)) DimOnceOverWindowUnder(*dialog);
}

Type GetHolderToppest() { return Toppest({Type::DialogBG}); }

Type GetHolderToppestIgnoreTipStrsChange() {
  return Toppest({Type::DialogBG, Type::Waiting, Type::Tip_ValsChange, Type::Tip_StrsChange});
}

bool IsToppestCheckDlgTyp() { return UICatalogue::GetPrefabClass(GetHolderToppest()) == UIPanelClass::Dlg; }

bool IsTheFirstOneOfScene() { return Browsing().IsTheFirstOne(); }

UIBrowsing& Browsing() {
  static auto& browsing = *new UIBrowsing;  // Never freed: views still close as the program ends.
  return browsing;
}

void ShowPanel(int insID) { TogglePanel(insID, true); }

void HidePanel(int insID) { TogglePanel(insID, false); }

void ShowPanel(Type type) {
  for (const int insID : GetHolderInsIDs(type)) ShowPanel(insID);
}

void HidePanel(Type type) {
  for (const int insID : GetHolderInsIDs(type)) HidePanel(insID);
}

void HideAll() { ToggleAll(UILinker::uiHolderDict(), false); }

void ShowAll() { ToggleAll(UILinker::uiShowHolderDict(), true); }

void ToggleItem(Handle<SceneObject> object, bool isActive) {
  if (!object) return;
  const bool wasActive = object->ActiveSelf();
  // What stays hidden has nothing to play; cells hide many such slots as they are handed their values.
  const auto animator = wasActive || isActive ? object->GetComponent<IStateAnimator>() : nullptr;
  if (wasActive && animator) {
    if (isActive ? animator->Play(UIStateType::Show) : animator->PlayAndDisable(UIStateType::Hide)) return;
  }
  object->SetActive(isActive);
  if (isActive && !wasActive && animator) animator->Play(UIStateType::Show);
  if (const auto holder = HolderOf(object)) holder->isLogicShow = isActive;
}

bool CheckSpecialPanel(Type type) {
  const UIPanelClass panelClass = UICatalogue::GetPrefabClass(type);
  return CheckSpecialPanel4NotUsingUI(type) || panelClass == UIPanelClass::Comn || panelClass == UIPanelClass::Comn_Map;
}

bool CheckSpecialPanel4NotUsingUI(Type type) {
  using enum UIPanelClass;
  constexpr UIPanelClass kSpecial[] = {Test, Module, Basic, Notify, Award, Dlg};
  return std::ranges::count(kSpecial, UICatalogue::GetPrefabClass(type)) > 0;
}

bool CheckGlobalPanels(Type type) { return type == Type::Loading; }

void CheckUsingUIByLoad(const UIHolder& holder) {
  if (!holder.isEmbed()) CheckUsingUIByUnload(holder);
}

void CheckUsingUIByUnload(const UIHolder& holder) {
  if (CheckSpecialPanel4NotUsingUI(holder.typeID) || UIScene::IsSceneDefaultUI(holder.typeID)) return;
  const Type top = GetHolderToppest();
  UINotifyMgr::Broadcast(Events::UIIsUsingUI, top != Type::None && !UIScene::IsSceneDefaultUI(top));
}

void RestartAllUI() {
  for (const Handle<UIHolder>& holder : UILinker::AllHolders()) {
    if (!holder || (holder->isEmbed() && !holder->isSonGeneral())) continue;
    if (const Ref<UIBinder> binder = holder->GetBinder()) binder->OnStart();
  }
}

Ref<gui::Sprite> LoadSprite(std::string_view name) { return Module_Asset::LoadSprite(name); }

void OnStart() {
  UIHandler::Instance().RegistNotify();
  UINotifyMgr::Register(OnGamePlatformExit, Events::PlatformExitGame);
}

void OnUpdate() {
  const UIHooks& hooks = UIHooks::Get();
  hooks.onUpdate.Raise();
  if (hooks.noticeQueue) hooks.noticeQueue->OnUpdate();
}

void OnEnd() {
  UIHandler::Instance().RemoveNotify();
  if (const auto& notices = UIHooks::Get().noticeQueue) notices->OnEnd();
  UINotifyMgr::Remove(OnGamePlatformExit);
  Clear();
}

}  // namespace tavu::UIHub
