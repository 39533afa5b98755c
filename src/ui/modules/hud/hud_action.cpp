/*
 * Shows emotes as images that fade out over a point of the scene. `UIHudAction::Set` picks a
 * sprite by kind and hands it to `UHUDAction`, which clones its template into `CanvasParent` and
 * lists the clone. From then on `Update` lowers the alpha, moves the image with the camera's view
 * and destroys it once the alpha is used up.
 */
#include "ui/modules/hud/hud_action.h"

#include <array>

#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/gui/group.h"
#include "engine/gui/image.h"
#include "engine/gui/text.h"
#include "engine/render/camera.h"
#include "ui/framework/ui_hub.h"
#include "ui/modules/hud/hud_support.h"

namespace tavu {

TAVU_REFLECT(UAction, Component, layoutRoot, image, insText);

TAVU_REFLECT(UHUDAction, Component, CanvasParent, imageTemplate, FadeSpeed, HideDistance, MaxViewAngle);

Handle<UHUDAction> UHUDAction::Instance() { return Singleton<UHUDAction>::Registered(); }

void UHUDAction::OnCreated() { Singleton<UHUDAction>::Register(*this); }

void UHUDAction::CreateImage(std::string_view uiSpriteName, Vec3 position, float speed) {
  const Handle<SceneObject> object = Instantiate(imageTemplate, CanvasParent);
  const Handle<UAction> action = object->GetComponent<UAction>();
  action->speed = speed;
  action->pos = position;
  action->image->SetSprite(UIHub::LoadSprite(uiSpriteName));
  action->image->GetRect().SetAnchoredPosition({0, 0});
  if (action->insText) action->insText->SetShadow(outlineColor_, outlineOffset_);
  object->SetActive(static_cast<bool>(action->image->GetSprite()));
  textList_.push_back(action);
}

void UHUDAction::OnEnd() {
  // The list is swapped out before the loop, so a second call finds no images left to destroy.
  for (const auto& action : std::exchange(textList_, {})) {
    if (action) action->Object().Destroy();
  }
  Destroy(imageTemplate);
  Destroy(CanvasParent);
}

void UHUDAction::Update() {
  // An image destroyed below stays in the list for the rest of that pass; its emptied handle is
  // dropped here before anything dereferences it.
  std::erase_if(textList_, [](const auto& action) { return !action; });
  for (const auto& action : textList_) {
    // With the default speeds of 30 and 5, alpha falls by 0.35 a second.
    action->color.a -= Time::Delta() * (FadeSpeed + action->speed) / 100;
    if (action->layoutRoot) action->layoutRoot->SetAlpha(action->color.a);
    if (action->color.a > 0) {
      Place(*action);
    } else {
      action->Object().Destroy();
    }
  }
}

void UHUDAction::Place(const UAction& action) const {
  const Handle<Camera> camera = camera_ ? camera_ : Camera::Main();
  if (!camera) return;
  const Transform& eye = camera->GetTransform();
  const Vec3 sight = action.pos - eye.Position();
  // Returning here keeps the last anchors, so the image stays where it was and goes on fading.
  if (Length(sight) > HideDistance || Angle(eye.Forward(), sight) > MaxViewAngle) return;
  const Vec2 point(camera->WorldToViewportPoint(action.pos));
  // Both anchors take the same viewport point, and the zero anchored position from `CreateImage`
  // keeps the image on it.
  action.image->GetRect().SetAnchors(point, point);
}

TAVU_REFLECT(UIHudAction, Component, speed);

Handle<UIHudAction> UIHudAction::Instance() {
  return RegisteredOrError<UIHudAction>("====== TavuUI-UN ===> no ui hud act util found !");
}

void UIHudAction::OnCreated() { Singleton<UIHudAction>::Register(*this); }

void UIHudAction::Set(UIEnum_HudAct_Typ actionType) {
  static constexpr std::array kSprites{"ui_effect_hong", "ui_effect_poop", "ui_effect_boom"};
  // A negative kind turns into a huge unsigned index, so the one comparison below rejects both
  // ends.
  const auto index = static_cast<std::size_t>(actionType);
  if (index >= kSprites.size()) return;
  uiSpriteName = kSprites[index];
  UHUDAction::Instance()->CreateImage(uiSpriteName, Vec3(1), speed);
}

}  // namespace tavu
