/*
 * Turns a press or drag along a track into a value within limits, and mirrors that value in the
 * fill and the handle; setters and pointer input alike end in `SetValue`.
 */
#include "engine/gui/slider.h"

#include <cmath>

#include "engine/core/reflect.h"

namespace tavu::gui {

TAVU_REFLECT(Slider, Control, fill_, handle_, min_value_, max_value_, value_, whole_numbers_);

void Slider::SetValue(float value) {
  value = std::isnan(value) ? min_value_ : Clamp(value, min_value_, max_value_);
  if (whole_numbers_) value = Round(value);
  const bool changed = value != value_;
  value_ = value;
  // Runs even if the value is unchanged, since a new limit moves its share of the range. Listeners
  // come last and find everything up to date.
  ShowValue();
  if (changed) on_value_changed.Raise(value_);
}

void Slider::SetMinValue(float value) {
  min_value_ = value;
  SetValue(value_);
}

void Slider::SetMaxValue(float value) {
  max_value_ = value;
  SetValue(value_);
}

void Slider::SetWholeNumbers(bool whole) {
  whole_numbers_ = whole;
  SetValue(value_);
}

float Slider::NormalizedValue() const { return InverseLerp(min_value_, max_value_, value_); }

void Slider::OnDrag(const PointerEvent& event) {
  if (!Interactable()) return;
  const RectTransform* track = handle_ ? RectTransform::Of(*handle_->Object().Parent()) : nullptr;
  if (!track) track = &GetRect();
  const Rect area = track->LocalRect();
  // A press 50 units into a track 200 wide is a quarter of the way, so a range from 0 to 10 gives
  // 2.5.
  SetValue(Lerp(min_value_, max_value_, InverseLerp(area.min.x, area.max.x, track->ScreenToLocal(event.position).x)));
}

void Slider::ShowValue() {
  const float part = NormalizedValue();
  if (fill_) fill_->SetFillAmount(part);
  if (handle_) handle_->SetAnchors({part, handle_->AnchorMin().y}, {part, handle_->AnchorMax().y});
}

}  // namespace tavu::gui
