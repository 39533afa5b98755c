#include "ui/features/lobby/main_town.h"

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/text.h"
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

constexpr float kEdgeMargin = 36, kLineMargin = 12;
// The condition line of a locked building's sign (UI_Item_MajorMainTitle).
constexpr int kConditionSlot = 8;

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
  labels_.push_back({&rect, GetInfoPointTrans(typ), label});
}

void UIMainTown::UpdatePosition() {
  if (!isShow_) return;
  for (const Handle<MoveWithCamera>& layer : moveWithCameraList_) layer->UpdatePosition();
  const Handle<gui::RectTransform> screen =
      UIHudText::Instance()->root_MainTownTitle->GetComponent<gui::RectTransform>();
  std::vector<Label> placed;
  std::vector<SignSpan> spans;
  for (const Label& label : labels_) {
    if (!label.rect || !label.point) continue;
    const Vec2 position = GetPopTxtPos(label.point->GetTransform().Position());
    const Vec2 kept = screen ? KeepOnScreen(screen->Width(), label.rect->Width(), position) : position;
    label.rect->SetAnchoredPosition(kept);
    if (!screen) continue;
    // A locked building's condition hangs under its sign and is wider than it.
    float halfWidth = label.rect->Width() / 2, bottom = kept.y;
    const Handle<SceneObject> condition = label.holder ? label.holder->GetObj(kConditionSlot) : nullptr;
    const Handle<gui::Text> line = condition ? condition->GetComponent<gui::Text>() : nullptr;
    if (line && condition->ActiveInHierarchy() && !line->GetText().empty()) {
      halfWidth = std::max(halfWidth, line->WrappedWidth() / 2);
      bottom -= gui::RectTransform::Of(*condition)->Height();
    }
    // As far in as the sign is kept from the edge, and its condition line wholly in view.
    const float lowest = std::max(label.rect->Width() / 2 + kEdgeMargin, halfWidth + kLineMargin);
    const float highest = screen->Width() - lowest;
    spans.push_back({kept.x, halfWidth, bottom, kept.y + label.rect->Height(), std::min(kept.x, lowest),
                     std::max(kept.x, highest)});
    placed.push_back(label);
  }
  KeepApart(spans);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    placed[i].rect->SetAnchoredPosition(Vec2(spans[i].x, placed[i].rect->AnchoredPosition().y));
  }
}

// Held near an edge, the town keeps a sign there in view while its neighbour moves on, and their condition lines
// would run into one sentence. Signs keep their order: a pass across pushes each clear of those before it, within its
// room, and one back pulls each clear of those after it.
void UIMainTown::KeepApart(std::vector<SignSpan>& signs) {
  constexpr float kGap = 24;
  std::vector<std::size_t> order(signs.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::ranges::stable_sort(order, {}, [&](std::size_t i) { return signs[i].x; });
  const auto share = [&](const SignSpan& a, const SignSpan& b) { return a.bottom < b.top && b.bottom < a.top; };
  const auto room = [&](const SignSpan& a, const SignSpan& b) { return a.halfWidth + b.halfWidth + kGap; };
  for (std::size_t k = 0; k < order.size(); ++k) {
    SignSpan& sign = signs[order[k]];
    for (std::size_t j = 0; j < k; ++j) {
      const SignSpan& before = signs[order[j]];
      if (share(sign, before)) sign.x = std::max(sign.x, before.x + room(sign, before));
    }
    sign.x = std::min(sign.x, sign.highest);
  }
  for (std::size_t k = order.size(); k-- > 0;) {
    SignSpan& sign = signs[order[k]];
    for (std::size_t j = k + 1; j < order.size(); ++j) {
      const SignSpan& after = signs[order[j]];
      if (share(sign, after)) sign.x = std::min(sign.x, after.x - room(sign, after));
    }
    sign.x = std::max(sign.x, sign.lowest);
  }
}

// A building near the edge keeps its whole label in view; once the building itself leaves the screen, the label
// hurries out after it, so that it never jumps. The condition line under a label is wider than the label, hence the
// margin.
Vec2 UIMainTown::KeepOnScreen(float width, float labelWidth, Vec2 position) {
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
