/*
 * Small components that adjust their own object or its children: size, scale, position, sorting
 * order, typeface or sprite. The two Fit methods measure the root canvas whenever the object is
 * enabled or gets a new parent, while the sorting and localisation components do their work when
 * they start or are created. UIDragHelper carries the last pointer position from one drag event to
 * the next.
 */
#include "ui/widgets/small_widgets.h"

#include <algorithm>

#include "data/localization.h"
#include "engine/core/reflect.h"
#include "engine/gui/canvas.h"
#include "engine/gui/image.h"
#include "engine/gui/text.h"
#include "engine/render/renderer.h"
#include "shell/deployment.h"
#include "ui/widgets/ui_adapt_screen.h"

namespace tavu {

float HeightOf(Handle<SceneObject> object) {
  const auto rect = object ? object->GetComponent<gui::RectTransform>() : nullptr;
  return rect ? rect->Height() : 0;
}

TAVU_REFLECT(UIGraphicCollider, gui::Graphic);
TAVU_REFLECT(UIDragHelper, gui::RectComponent);
TAVU_REFLECT(UICommonSetting, Component, runs_seconds);
TAVU_REFLECT(UISetSortingLayer, Component, MyRenderer, MySortingOrderInLayer);
TAVU_REFLECT(UIEfxDepth, Component, order);
TAVU_REFLECT(LocalizationImage, Component, imagename);
TAVU_REFLECT(LocalizationFont, Component);
TAVU_REFLECT(UIFingerReach, Component, phoneSide);
TAVU_REFLECT(UIWideScale, Component, most);

void UIFingerReach::Fit() {
  constexpr float kPhoneWidth = 720;
  const Handle<gui::Canvas> canvas = gui::Canvas::RootOf(Object());
  gui::RectTransform* rect = gui::RectTransform::Of(Object());
  if (!canvas || !rect || phoneSide <= 0) return;
  const Vec2 screen = canvas->GetRect().Size();
  // A shorter side of 1080 makes a phoneSide of 80 into 120; one under 720 counts as 720, so the
  // area never falls below phoneSide.
  rect->SetSize(Vec2(phoneSide * std::max(1.0f, std::min(screen.x, screen.y) / kPhoneWidth)));
}

void UIWideScale::Fit() {
  constexpr float kPhoneWidth = 720;
  const Handle<gui::Canvas> canvas = gui::Canvas::RootOf(Object());
  // A `most` below 1 would also break std::clamp, which needs its bounds in order.
  if (!canvas || most <= 1) return;
  // A canvas 1080 units wide asks for 1.5, which a `most` of 1.25 cuts to 1.25.
  GetTransform().SetLocalScale(Vec3(std::clamp(canvas->GetRect().Size().x / kPhoneWidth, 1.0f, most)));
}

void UIDragHelper::OnDrag(const gui::PointerEvent& event) {
  const Handle<UIAdaptScreen> adapt = UIAdaptScreen::Instance();
  // The first event of a drag has no earlier position and so moves nothing. Pointer positions are
  // in screen pixels, hence the factor to UI units.
  const Vec2 moved = (event.position - cur_drag_pos_.value_or(event.position)) * (adapt ? adapt->GetScaleValue() : 1);
  GetRect().SetAnchoredPosition(GetRect().AnchoredPosition() + moved);
  cur_drag_pos_ = event.position;
}

void UISetSortingLayer::SetLayer() {
  if (!MyRenderer) MyRenderer = GetComponent<Renderer>();
  if (MyRenderer) MyRenderer->sorting_order = MySortingOrderInLayer;
}

void UIEfxDepth::OnStarted() {
  for (const Handle<Renderer>& renderer : GetComponentsInChildren<Renderer>()) renderer->sorting_order = order;
}

void LocalizationFont::OnCreated() {
  if (Deployment::Current().distribution.languageType != NqLanguageType::CHT) return;
  const Handle<gui::Text> text = GetComponent<gui::Text>();
  if (text && LocalizationManager::instance) text->SetTypeface(LocalizationManager::instance->chsFont);
}

void LocalizationImage::OnCreated() {
  const Handle<gui::Image> image = GetComponent<gui::Image>();
  if (const Ref<gui::Sprite> sprite = gui::FindSprite(imagename); sprite && image) image->SetSprite(sprite);
}

}  // namespace tavu
