#pragma once

#include "engine/core/signal.h"
#include "engine/gui/events.h"
#include "engine/gui/group.h"

namespace tavu::gui {

/// The base of what the player operates.
class Control : public RectComponent, public IPointerHandler {
  TAVU_REFLECTED(Control);

  /// One that isn't interactable still swallows presses.
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);

 private:
  bool interactable_ = true;
};

/// Reports clicks. Its subtree is drawn darker while it is pressed, and grey while it isn't interactable.
class Button : public Control, public IAppearanceModifier {
  TAVU_REFLECTED(Button);

  Signal<> on_click;
  /// False leaves the look alone, as suits a backdrop that closes its dialog.
  bool tint = true;

  void Modify(Appearance& appearance) const override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;

 protected:
  void OnDisabled() override { SetPressed(false); }

 private:
  void SetPressed(bool pressed);

  bool pressed_ = false;
};

}  // namespace tavu::gui
