/*
 * Tracks whether a control is pressed and usable, and passes that to the drawing through `Modify`.
 * Each change of state marks the object, so that its canvas rebuilds.
 */
#include "engine/gui/button.h"

#include "engine/core/reflect.h"

namespace tavu::gui {
namespace {

constexpr float kPressedBrightness = 0.78f;

}  // namespace

TAVU_REFLECT(Control, RectComponent, interactable_);

void Control::SetInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  Object().MarkChanged();
}

TAVU_REFLECT(Button, Control, tint);

void Button::Modify(Appearance& appearance) const {
  if (!tint) return;
  // Multiplied, so a pressed button inside another pressed one gets 0.78 * 0.78, about 0.61.
  if (pressed_) appearance.brightness *= kPressedBrightness;
  // Or-ed, so that grey from an outer button stays.
  appearance.grey |= !Interactable();
}

void Button::OnPointerDown(const PointerEvent&) { SetPressed(Interactable()); }

void Button::OnPointerUp(const PointerEvent&) { SetPressed(false); }

void Button::OnPointerExit(const PointerEvent&) { SetPressed(false); }

void Button::OnPointerClick(const PointerEvent&) {
  if (Interactable()) on_click.Raise();
}

void Button::SetPressed(bool pressed) {
  if (pressed_ == pressed) return;
  pressed_ = pressed;
  Object().MarkChanged();
}

}  // namespace tavu::gui
