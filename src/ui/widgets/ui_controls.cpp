/*
 * Connects engine controls to the UI event system: each OnCreated subscribes to the control or its
 * pointer listener, and the callbacks pass changes on through RaiseEvent. The toggle keeps its own
 * state and redraws from it, while the slider and input field leave theirs in the engine component
 * on the same object.
 */
#include "ui/widgets/ui_controls.h"

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/gui/input_field.h"
#include "engine/gui/slider.h"
#include "game/actors/audio/audio_manager.h"
#include "ui/framework/ui_event_listener.h"
#include "ui/framework/ui_hub.h"

namespace tavu {

TAVU_REFLECT(UIToggle, UIActionBase, isSelete, selectedGo, deselectedGo, disabledGo, caption);

void UIToggle::OnCreated() {
  if (const auto button = GetComponent<gui::Button>()) button->on_click.Add(this, &UIToggle::OnAction);
  // One that was switched on while still hidden stays on.
  if (isSelete) StoreSelect(true);
  // Runs in both cases, so the on and off objects match the state from the start.
  UpdateSelectState(IsSelect());
}

void UIToggle::UpdateSelectState(bool isSelect) {
  // `selectedGo` is required: without it `deselectedGo` isn't updated either.
  if (!selectedGo) {
    return UILogError(
        fmt::format("Don't forget to set seleted flag!obj id: {}/ host holder id: {}", curEventID, hostHolderInsID));
  }
  UIHub::ToggleItem(selectedGo, isSelect);
  UIHub::ToggleItem(deselectedGo, !isSelect);
}

void UIToggle::OnAction() {
  // Flips before the event, so the handler gets the new state: a click on a toggle that is off
  // reports true.
  SetSelectState(!IsSelect());
  RaiseEvent({.flag = IsSelect()});
  AudioManager::Instance().PlayUISE(UISound::kConfirm);
}

void UIToggle::SetEnable(bool isEnable) {
  // Without `disabledGo` the call has no effect at all. With it, disabling hides both state
  // objects and stores the toggle as on, and enabling draws whatever is stored by then.
  if (!disabledGo) return;
  disabledGo->SetActive(!isEnable);
  if (isEnable) return UpdateSelectState(IsSelect());
  StoreSelect(true);
  if (deselectedGo) deselectedGo->SetActive(false);
  if (selectedGo) selectedGo->SetActive(false);
}

void UIToggle::SetName(const std::string& name) {
  if (caption) return caption->SetText(name);
  LogWarning("No toggle's name component has been found!");
}

TAVU_REFLECT(UISlider, UIActionBase);

void UISlider::OnCreated() {
  const auto slider = GetComponent<gui::Slider>();
  // Without a slider on the object nothing is subscribed, and the setters below do nothing.
  if (slider) slider->on_value_changed.Add(this, [this](float value) { RaiseEvent({.value = value}); });
}

void UISlider::SetValue(float value) {
  if (const auto slider = GetComponent<gui::Slider>()) slider->SetValue(value);
}

void UISlider::SetMaxAndMinValue(int max, int min) {
  const auto slider = GetComponent<gui::Slider>();
  if (!slider) return;
  slider->SetMaxValue(static_cast<float>(max));
  slider->SetMinValue(static_cast<float>(min));
}

TAVU_REFLECT(UIInputField, UIActionBase);

void UIInputField::OnCreated() {
  // The object must carry a `gui::InputField`; the methods below rely on it too, without a check.
  gui::InputField& field = *GetComponent<gui::InputField>();
  field.on_value_changed.Add(this, [this](const std::string& text) { RaiseEvent({.text = text}); });
  field.on_end_edit.Add(this, [this](const std::string& text) {
    LogInfo("UIInputField, EndEdit: " + Object().Name());  // Never the text, which may be a password.
    // `flag` tells the end of editing from a mere change, which carries the text alone.
    RaiseEvent({.flag = true, .text = text});
  });
}

void UIInputField::SetValue(const std::string& text) { GetComponent<gui::InputField>()->SetText(text); }

void UIInputField::SetLimit(int limit) { GetComponent<gui::InputField>()->SetCharacterLimit(limit); }

void UIInputField::SetCaretPosition(int position) { GetComponent<gui::InputField>()->SetCaretPosition(position); }

int UIInputField::GetCaretPosition() const { return GetComponent<gui::InputField>()->CaretPosition(); }

TAVU_REFLECT(UITooltip, UIActionBase, obj);

void UITooltip::OnCreated() {
  if (!obj) return LogError("Don't forget to set the tooltip's 'obj' reference: " + Object().Name());
  UIEventListener::Get(*obj).onDown.Set(this, &UITooltip::MouseDown);
  UIEventListener::Get(*obj).onUp.Set(this, &UITooltip::MouseUp);
}

void UITooltip::MouseDown() {
  SetStateType(UIStateType::MouseDown);
  // Press and release raise the same kind of event: `flag` is true to show the tip and false to
  // hide it.
  RaiseEvent({.flag = true, .target = obj});
}

void UITooltip::MouseUp() {
  SetStateType(UIStateType::MouseUp);
  RaiseEvent({.flag = false, .target = obj});
}

void UITooltip::SetEnable(bool isEnable) {
  // Switches only the `gui::Button`; the listener callbacks set in OnCreated stay in place.
  if (const Handle<gui::Button> button = obj ? obj->GetComponent<gui::Button>() : nullptr) button->SetEnabled(isEnable);
}

}  // namespace tavu
