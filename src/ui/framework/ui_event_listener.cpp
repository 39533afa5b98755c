/*
 * Connects pointer input to callbacks and to a tab that can be dragged. A `UIActionGetter` hooks
 * its methods to the `UIEventListener` on `btnObj`, and each of them reports an action with the
 * tab's index to the group. A press also makes a copy of the button, `Update` keeps it under the
 * pointer, and the release destroys it.
 */
#include "ui/framework/ui_event_listener.h"

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/gui/graphic.h"
#include "engine/platform/input.h"
#include "ui/framework/widget_interfaces.h"

namespace tavu {

TAVU_REFLECT(UIEventListener, Component);
TAVU_REFLECT(UIActionGetter, Component, btnObj);

void UIEventListener::OnPointerUp(const gui::PointerEvent& event) {
  // Done before `onUp`, so the skip is already in place when the callback runs.
  if (const auto button = GetComponent<IButton>(); button && event.dragging) button->SkipNextAction();
  onUp(Object());
}

void UIActionGetter::OnCreated() {
  if (!btnObj) {
    return LogError("Don't forget to set game object to 'btnObj' reference! / game object name : {}", Object().Name());
  }
  // The listener sits on `btnObj`, which may be another object than this one. Each `Set` below
  // replaces whatever callback was there.
  UIEventListener& listener = UIEventListener::Get(*btnObj);
  listener.onDown.Set(this, &UIActionGetter::MouseDown);
  listener.onUp.Set(this, &UIActionGetter::MouseUp);
  listener.onClick.Set(this, &UIActionGetter::Click);
  listener.onEnter.Set(this, &UIActionGetter::Enter);
  listener.onExit.Set(this, &UIActionGetter::Exit);
}

void UIActionGetter::Update() {
  // Without a container there is no space to place the copy in, so it stays where it was made.
  if (!dragItem_ || !dragItemCon) return;
  // Through the parent's space, so that it stays under the pointer however it is anchored and the screen is scaled.
  const Vec2 pointer =
      dragItemCon->Object().Parent()->GetComponent<gui::RectTransform>()->ScreenToLocal(input::PointerPosition());
  dragItemCon->GetTransform().SetLocalPosition(Vec3(pointer, 0));
}

void UIActionGetter::MouseDown() {
  // The copy exists before the group hears of the press, and is given up before it hears of the
  // release.
  BeginDrag();
  Report(UIActionType::PressDown);
}

void UIActionGetter::MouseUp() {
  EndDrag();
  Report(UIActionType::PointerUp);
}

void UIActionGetter::Enter(SceneObject& object) {
  LogInfo(":::::: Enter: {}", object.Name());
  Report(UIActionType::MoveEnter);
}

void UIActionGetter::BeginDrag() {
  // A second press without a release between them keeps the first copy, so none is left without a
  // handle.
  if (dragItem_) return;
  // Read from the original, because the copy may take another size under its new parent.
  const Vec2 size = btnObj->GetComponent<gui::RectTransform>()->Size();
  dragItem_ = Instantiate(btnObj, dragItemCon ? &dragItemCon->Object() : nullptr);
  gui::RectTransform& rect = *dragItem_->GetComponent<gui::RectTransform>();
  // Anchors meeting at one point make the size independent of the parent, so they are set before
  // the size and position.
  rect.SetAnchors(Vec2(0.5f), Vec2(0.5f));
  rect.SetSize(size);
  rect.SetAnchoredPosition({0, 0});
  // The pointer must keep reaching the tabs beneath.
  for (const auto& graphic : dragItem_->GetComponentsInChildren<gui::Graphic>()) graphic->SetRaycastTarget(false);
}

void UIActionGetter::EndDrag() { Destroy(std::exchange(dragItem_, {})); }

void UIActionGetter::Report(UIActionType action) {
  // The group may not have set its callback yet; the action is then dropped.
  if (onCallEvent) onCallEvent(curIdxID, action);
}

}  // namespace tavu
