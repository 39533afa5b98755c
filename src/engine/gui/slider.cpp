#include "engine/gui/slider.h"

#include <cmath>

#include "engine/core/reflect.h"

namespace tavu::gui {

TAVU_REFLECT(Slider, Control, fill_, handle_, minValue_, maxValue_, value_, wholeNumbers_);

void Slider::SetValue(float value) {
  value = std::isnan(value) ? minValue_ : Clamp(value, minValue_, maxValue_);
  if (wholeNumbers_) value = Round(value);
  const bool changed = value != value_;
  value_ = value;
  ShowValue();
  if (changed) onValueChanged.Raise(value_);
}

void Slider::SetMinValue(float value) {
  minValue_ = value;
  SetValue(value_);
}

void Slider::SetMaxValue(float value) {
  maxValue_ = value;
  SetValue(value_);
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  SetValue(value_);
}

float Slider::NormalizedValue() const { return InverseLerp(minValue_, maxValue_, value_); }

void Slider::OnDrag(const PointerEvent& event) {
  if (!Interactable()) return;
  const RectTransform* track = handle_ ? RectTransform::Of(*handle_->Object().Parent()) : nullptr;
  if (!track) track = &GetRect();
  const Rect area = track->LocalRect();
  SetValue(Lerp(minValue_, maxValue_, InverseLerp(area.min.x, area.max.x, track->ScreenToLocal(event.position).x)));
}

void Slider::ShowValue() {
  const float part = NormalizedValue();
  if (fill_) fill_->SetFillAmount(part);
  if (handle_) handle_->SetAnchors({part, handle_->AnchorMin().y}, {part, handle_->AnchorMax().y});
}

}  // namespace tavu::gui
