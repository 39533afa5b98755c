#include "ui/features/lobby/main_town.h"

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/gui/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/scene/singleton.h"
#include "game/actors/camera/camera_control.h"
#include "game/actors/simple_movers.h"
#include "game/modes/stages/stage.h"
#include "ui/events.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_holder.h"
#include "ui/framework/ui_linker.h"
#include "ui/modules/hud/hud_text.h"
#include "ui/widgets/ui_adapt_screen.h"

namespace tavu {

TAVU_REFLECT(MainTownMenu, void, typ, infoPoint);
TAVU_REFLECT(UIMainTown, Component, camCon, camController, cam, view, menuInfoPointList, ambientSky, ambientEquator,
             ambientGround);

Handle<UIMainTown> UIMainTown::Instance() {
  const Handle<UIMainTown> town = Singleton<UIMainTown>::Registered();
  if (!town) LogWarning("====== TavuUN ===> Main town has not been initialized!");
  return town;
}

void UIMainTown::OnCreated() {
  Singleton<UIMainTown>::Register(*this);
  moveWithCameraList_ = GetComponentsInChildren<MoveWithCamera>(Inactive::Include);
  for (const Handle<MoveWithCamera>& layer : moveWithCameraList_) layer->SetCam(&camController->Object());
  camController->OnUpdatePosition.Add(this, &UIMainTown::UpdatePosition);
  NotifyMgr::AddListener(Events::U2uChangeMainMenu, this, &UIMainTown::SetMenuType);
  NotifyMgr::AddListener<int>(Events::UILoadUIPanel4MainTown, this, &UIMainTown::SetControllerEnable);
  NotifyMgr::AddListener<int>(Events::UIUnloadUIPanel4MainTown, this, &UIMainTown::SetControllerEnable);
  NotifyMgr::AddListener<int>(Events::UIUnloadUIPanel, this, &UIMainTown::OnFadedOut);
}

void UIMainTown::OnStarted() { NotifyMgr::Broadcast(Events::UIMainTownSpawn); }

void UIMainTown::OnDestroyed() {
  if (isShow_) Stage::ReleaseAmbient();
}

Handle<Camera> UIMainTown::thisCamera() const {
  if (!cam) LogError("====== tesmaran ===> no main town camera found!");
  return cam;
}

Handle<SceneObject> UIMainTown::GetInfoPointTrans(UIEnum_MajorMenu uiMenu) const {
  const auto menu = std::ranges::find(menuInfoPointList, uiMenu, &MainTownMenu::typ);
  return menu == menuInfoPointList.end() ? nullptr : menu->infoPoint;
}

Vec2 UIMainTown::GetPopTxtPos(Vec3 goPos) const {
  const Handle<Camera> camera = thisCamera();
  return camera ? Vec2(camera->WorldToScreenPoint(goPos)) * UIAdaptScreen::Instance()->GetScaleValue() : Vec2(0);
}

void UIMainTown::SetMenuType(UIEnum_MainMenu state) {
  const bool isMainMenu = state == UIEnum_MainMenu::Major;
  isShow_ = state != UIEnum_MainMenu::Battle;
  // The ambient light is every camera's, and the stage's fades keep on behind the town.
  isShow_ ? Stage::HoldAmbient(ambientSky, ambientEquator, ambientGround) : Stage::ReleaseAmbient();
  camCon->SetActive(isShow_);
  view->SetActive(isShow_);
  if (isShow_) camController->SetEnable(isMainMenu);
  isMainMenu_ = isMainMenu;
  ShowSigns();
  UpdatePosition();
}

void UIMainTown::SetControllerEnable() {
  if (!isShow_) return;
  ShowSigns();
  camController->SetEnable(over_.empty());
}

namespace {

// They pass over the town's menu without standing over it.
bool Passes(UIPanelType type) {
  return type == UIPanelType::DialogBG || type == UIPanelType::Waiting || type == UIPanelType::Tip_ValsChange ||
         type == UIPanelType::Tip_StrsChange;
}

bool FadingOut(const Handle<UIHolder>& view) {
  return view && !view->registered && view->animState() == UIStateType::Close && view->Object().ActiveInHierarchy() &&
         !view->Object().IsBeingDestroyed();
}

}  // namespace

std::vector<Handle<UIHolder>> UIMainTown::WindowsOver() {
  const auto live = [](const Handle<UIHolder>& view) { return view && !view->isEmbed() && !view->IsInThePool(); };
  int menu = kNoId;
  for (const auto& [insID, view] : UILinker::uiHolderDict()) {
    if (live(view) && view->typeID == UIPanelType::MajorMain) menu = std::max(menu, insID);
  }
  if (menu == kNoId) return {{}};  // No menu, nothing clear.
  std::vector<Handle<UIHolder>> windows;
  for (const auto& [insID, view] : UILinker::uiHolderDict()) {
    if (live(view) && insID > menu && !Passes(view->typeID)) windows.push_back(view);
  }
  return windows;
}

// A window's rim, or a notice dialog's that dims nothing, would cut the signs under it in half, and the halves read
// through a dimmed screen too, so the signs stand only while nothing but passing notices lies over the town's menu,
// and not before the last window to close has faded out.
void UIMainTown::ShowSigns() {
  for (const Handle<UIHolder>& window : std::exchange(over_, WindowsOver())) {
    if (FadingOut(window)) fading_.push_back(window);
  }
  std::erase_if(fading_, [](const Handle<UIHolder>& window) { return !FadingOut(window); });
  const Handle<SceneObject>& signs = UIHudText::Instance()->root_MainTownTitle;
  const bool shown = isMainMenu_ && over_.empty() && fading_.empty();
  if (signs->ActiveSelf() == shown) return;
  signs->SetActive(shown);
  if (shown) UpdatePosition();
}

void UIMainTown::OnFadedOut(int insID) {
  if (std::ranges::any_of(fading_,
                          [insID](const Handle<UIHolder>& window) { return window && window->insID == insID; })) {
    ShowSigns();
  }
}

void UIMainTown::SetUIGo(UIEnum_MajorMenu typ, int uigoinsid) {
  if (!labelled_.insert(typ).second) return;
  const Handle<UIHolder> label = UIHub::GetHolder(uigoinsid);
  if (!label) return;
  label->Object().SetParent(UIHudText::Instance()->root_MainTownTitle, Keep::Local);
  gui::RectTransform& rect = label->rectTransform();
  const Vec2 size = rect.Size();
  rect.SetAnchorMin(Vec2(0));
  rect.SetAnchorMax(Vec2(0));
  rect.SetSizeDelta(size);
  rect.SetPivot(Vec2(0.5f, 0));
  labels_.emplace_back(&rect, GetInfoPointTrans(typ));
}

void UIMainTown::UpdatePosition() {
  if (!isShow_) return;
  for (const Handle<MoveWithCamera>& layer : moveWithCameraList_) layer->UpdatePosition();
  const Handle<gui::RectTransform> screen =
      UIHudText::Instance()->root_MainTownTitle->GetComponent<gui::RectTransform>();
  for (const auto& [rect, point] : labels_) {
    if (!rect || !point) continue;
    const Vec2 position = GetPopTxtPos(point->GetTransform().Position());
    rect->SetAnchoredPosition(screen ? KeepOnScreen(screen->Width(), rect->Width(), position) : position);
  }
}

// A building near the edge keeps its whole label in view; once the building itself leaves the screen, the label
// hurries out after it, so that it never jumps. The condition line under a label is wider than the label, hence the
// margin.
Vec2 UIMainTown::KeepOnScreen(float width, float labelWidth, Vec2 position) {
  constexpr float kEdgeMargin = 36;
  const float lowest = labelWidth / 2 + kEdgeMargin;
  const float highest = width - lowest;
  if (lowest > highest) return position;
  if (position.x < 0) {
    position.x = std::max(2 * position.x + lowest, position.x);
  } else if (position.x > width) {
    position.x = std::min(highest + 2 * (position.x - width), position.x);
  } else {
    position.x = std::clamp(position.x, lowest, highest);
  }
  return position;
}

}  // namespace tavu
