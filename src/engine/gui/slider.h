#pragma once

#include "engine/gui/button.h"
#include "engine/gui/image.h"

namespace tavu::gui {

/// A value within a range, shown from left to right by a fill and a handle. Both are optional.
class Slider : public Control, public IDragHandler {
  TAVU_REFLECTED(Slider);

  float Value() const { return value_; }
  /// Held within the range. A change raises `on_value_changed`, also one that a new limit forces.
  void SetValue(float value);
  float MinValue() const { return min_value_; }
  void SetMinValue(float value);
  float MaxValue() const { return max_value_; }
  void SetMaxValue(float value);
  void SetWholeNumbers(bool whole);
  float NormalizedValue() const;
  Handle<Image> Fill() const { return fill_; }

  Signal<float> on_value_changed;

  void OnPointerDown(const PointerEvent& event) override { OnDrag(event); }
  void OnDrag(const PointerEvent& event) override;

 protected:
  void OnEnabled() override { ShowValue(); }

 private:
  void ShowValue();

  Handle<Image> fill_;
  /// Travels the width of its parent.
  Handle<RectTransform> handle_;
  float min_value_ = 0;
  float max_value_ = 1;
  float value_ = 0;
  bool whole_numbers_ = false;
};

}  // namespace tavu::gui
