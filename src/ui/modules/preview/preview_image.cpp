/*
 * Carries pointer input from an invisible area over an image to the 3D stage shown in it.
 * UIEventRedirect broadcasts clicks and drags under names that UIRImg gave it, and UIRImg,
 * registered for those names, passes them to the stage it got from SetInfo. Until there is such a
 * stage, input has no effect.
 */
#include "ui/modules/preview/preview_image.h"

#include "engine/core/reflect.h"
#include "engine/gui/image.h"
#include "ui/framework/ui_notify_mgr.h"

namespace tavu {
namespace {

/// A redirect's events are named by its template.
using Pointed = BusEvent<gui::PointerEvent>;

void Resend(const std::string& eventName, const gui::PointerEvent& event) {
  if (!eventName.empty()) UINotifyMgr::Broadcast(Pointed{eventName}, event);
}

}  // namespace

TAVU_REFLECT(UIEventRedirect, gui::Graphic, EventNameClick, EventNameDrag, EventNameDragEnd);
TAVU_REFLECT(UIRImg, Component, isInteractiveEnable, evtHolder);

void UIEventRedirect::SetEvtsName(std::string click, std::string drag, std::string dragEnd) {
  EventNameClick = std::move(click);
  EventNameDrag = std::move(drag);
  EventNameDragEnd = std::move(dragEnd);
}

void UIEventRedirect::OnPointerClick(const gui::PointerEvent& event) {
  // A click that arrives during a drag is dropped, so turning the model doesn't also prod it.
  // OnEndDrag lifts this.
  if (!isDragged_) Resend(EventNameClick, event);
}

void UIEventRedirect::OnDrag(const gui::PointerEvent& event) {
  isDragged_ = true;
  Resend(EventNameDrag, event);
}

void UIEventRedirect::OnEndDrag(const gui::PointerEvent& event) {
  isDragged_ = false;
  Resend(EventNameDragEnd, event);
}

void UIRImg::OnCreated() {
  if (!isInteractiveEnable) return;
  if (!evtHolder) {
    const Handle<gui::RectTransform> area = gui::CreateRect("Collider_3DModel", &Object());
    area->Stretch();
    area->SetSizeDelta({1, 1});
    evtHolder = area->Object().AddComponent<UIEventRedirect>();
  }
  // The object's id keeps images apart on the shared bus: object 42 listens to
  // "UI_3DModel-Click-42". The names must be set before the calls to Register, which read them
  // back from evtHolder.
  const std::string id = std::to_string(Object().Id());
  evtHolder->SetEvtsName("UI_3DModel-Click-" + id, "UI_3DModel-Drag-" + id, "UI_3DModel-DragEnd-" + id);
  UINotifyMgr::Register(this, &UIRImg::OnClick, Pointed{evtHolder->EventNameClick});
  UINotifyMgr::Register(this, &UIRImg::OnDrag, Pointed{evtHolder->EventNameDrag});
  UINotifyMgr::Register(this, &UIRImg::OnDragEnd, Pointed{evtHolder->EventNameDragEnd});
}

void UIRImg::OnDestroyed() {
  // Mirrors the test in OnCreated, so the flag must not change in between.
  if (!isInteractiveEnable) return;
  UINotifyMgr::Remove(this, &UIRImg::OnClick);
  UINotifyMgr::Remove(this, &UIRImg::OnDrag);
  UINotifyMgr::Remove(this, &UIRImg::OnDragEnd);
}

Handle<SceneObject> UIRImg::SetInfo(const AnyValue& data, const std::string& assetName) {
  // The raw image must sit on this same object, as the result is dereferenced unchecked.
  const Handle<SceneObject> stage = UIPreview::Show(*GetComponent<gui::RawImage>(), data, assetName);
  if (stage) preview_ = stage->GetComponent<IUI3DModel>();
  return stage;
}

Handle<SceneObject> UIRImg::SetInfo(int typid, const std::string& assetName) {
  return UIPreview::ShowByID(*GetComponent<gui::RawImage>(), typid, assetName);
}

void UIRImg::OnClick(const gui::PointerEvent&) {
  if (preview_) preview_->TriggerAnimation();
}

void UIRImg::OnDrag(const gui::PointerEvent& event) {
  // The sign is turned: a drag of 5 along +x passes -5.
  if (preview_) preview_->RotateActor(-event.delta.x, true);
}

}  // namespace tavu
