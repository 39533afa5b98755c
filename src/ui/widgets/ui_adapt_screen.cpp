/*
 * Fits the interface to the shape of the screen. The first UIAdaptScreen created becomes the
 * shared instance, copies its scaler's settings and may switch the scaler to expanding; its
 * conversions work from that reference resolution. UIAdapter reads the instance when it is
 * created, so the instance must be registered by then. UISafeArea depends on neither and checks
 * the screen in every update.
 */
#include "ui/widgets/ui_adapt_screen.h"

#include <algorithm>

#include "engine/core/reflect.h"
#include "engine/platform/screen.h"
#include "engine/scene/singleton.h"

namespace tavu {
namespace {

constexpr float kPhoneAspect = 0.5625f;
constexpr float kTabletAspect = 0.7f;

float ScreenAspect() { return screen::Size().x / screen::Size().y; }

}  // namespace

TAVU_REFLECT(UIAdaptScreen, Component);

Handle<UIAdaptScreen> UIAdaptScreen::Instance() { return Singleton<UIAdaptScreen>::Registered(); }

void UIAdaptScreen::OnCreated() {
  if (Instance()) return;
  // Registered even without a scaler; the conversions then use the default 720 by 1280.
  Singleton<UIAdaptScreen>::Register(*this);
  canvasScaler = GetComponent<gui::CanvasScaler>();
  if (!canvasScaler) return;
  scaleMode = canvasScaler->scale_mode;
  referenceResolution = canvasScaler->reference_resolution;
  match = canvasScaler->match;
  expand = screen::Height() / screen::Width() > 1;
  if (!expand) return;
  canvasScaler->screen_match_mode = gui::ScreenMatchMode::Expand;
  if (const auto canvas = GetComponent<gui::Canvas>()) canvas->FitToScreen();
}

float UIAdaptScreen::GetScaleRate() const {
  const Vec2 scale = referenceResolution / screen::Size();
  // For a 720 by 1280 reference, a 1440 by 1920 screen gives scales of 0.5 and 0.667, so the rate
  // is 1.333.
  return referenceResolution.x > referenceResolution.y ? scale.x / scale.y : scale.y / scale.x;
}

float UIAdaptScreen::GetScaleValue() const {
  // The canvas's own factor: an expanding canvas matches a landscape screen by its height, not its width.
  if (const Handle<gui::Canvas> canvas = GetComponent<gui::Canvas>()) return 1 / canvas->ScaleFactor();
  const Vec2 scale = referenceResolution / screen::Size();
  return referenceResolution.x > referenceResolution.y ? scale.y : scale.x;
}

float UIAdaptScreen::GetPanelScaleRate() const {
  return canvasScaler && canvasScaler->screen_match_mode == gui::ScreenMatchMode::Expand ? 1 : GetScaleRate();
}

// For 720 by 1280 this is 640 / 1.778 = 360.
float UIAdaptScreen::GetFixRate4TransformUICamera() const { return referenceResolution.y * 0.5f / CalMainCameraSize(); }

float UIAdaptScreen::CalMainCameraSize() const {
  const auto [shorter, longer] = std::minmax(referenceResolution.x, referenceResolution.y);
  return longer / shorter;
}

bool UIAdaptScreen::IsWidthTendencyWhenVScreen() { return ScreenAspect() > kTabletAspect; }

TAVU_REFLECT(UIAdapter, Component, Refit, isVScreen);

void UIAdapter::OnCreated() {
  const Handle<UIAdaptScreen> adapt = UIAdaptScreen::Instance();
  // Reset doesn't look at `expand` itself, so calling it directly scales the element even on an
  // expanding canvas.
  if (adapt && !adapt->expand) Reset();
}

void UIAdapter::Reset() {
  const Handle<UIAdaptScreen> adapt = UIAdaptScreen::Instance();
  if (!adapt || ScreenAspect() < kPhoneAspect || !gui::RectTransform::Of(Object())) return;
  const float scale = isVScreen && UIAdaptScreen::IsWidthTendencyWhenVScreen() ? Refit : 1;
  // On a 1440 by 1920 screen, a Refit of 1.2 gives 1.2 / 1.333 = 0.9.
  GetTransform().SetLocalScale(Vec3(scale / adapt->GetScaleRate()));
}

TAVU_REFLECT(UISafeArea, Component, panels);

Rect UISafeArea::GetSafeArea() { return {{0, 0}, screen::Size()}; }

void UISafeArea::ApplySafeArea(const Rect& area) {
  for (const Handle<gui::RectTransform>& panel : panels) {
    if (panel) panel->SetAnchors(area.min / screen::Size(), area.max / screen::Size());
  }
  // Panels added to the list after this keep their anchors until the area changes or this is
  // called again.
  last_safe_area_ = area;
}

void UISafeArea::Update() {
  if (const Rect area = GetSafeArea(); area != last_safe_area_) ApplySafeArea(area);
}

}  // namespace tavu
