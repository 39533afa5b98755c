#pragma once

#include "engine/gui/graphic.h"

namespace tavu::gui {

/// What an object hands down to all that is drawn on and below it.
struct Appearance {
  float alpha = 1;
  float brightness = 1;
  bool grey = false;
  bool operator==(const Appearance&) const = default;
};

/// A component that changes its subtree's appearance, asked even while disabled. It calls `MarkChanged` on its object
/// when its answer changes.
class IAppearanceModifier {
 public:
  virtual void Modify(Appearance& appearance) const = 0;

 protected:
  ~IAppearanceModifier() = default;
};

/// Fades, greys or switches off the input of a whole subtree.
class CanvasGroup : public Component, public IAppearanceModifier {
  TAVU_REFLECTED(CanvasGroup);

  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  bool Grey() const { return grey_; }
  void SetGrey(bool grey);

  void Modify(Appearance& appearance) const override;

  /// False lets the pointer through the whole subtree.
  bool blocks_raycasts = true;

 private:
  float alpha_ = 1;
  bool grey_ = false;
};

/// Confines the drawing and the hits of its subtree to its rectangle.
class Mask : public RectComponent {
  TAVU_REFLECTED(Mask);
};

}  // namespace tavu::gui
