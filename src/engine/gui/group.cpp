/*
 * Holds a subtree's fade and greyness and marks the object changed only when a value really
 * differs.
 */
#include "engine/gui/group.h"

#include "engine/core/reflect.h"

namespace tavu::gui {

TAVU_REFLECT(CanvasGroup, Component, alpha_, grey_, blocks_raycasts);
TAVU_REFLECT(Mask, RectComponent);

void CanvasGroup::SetAlpha(float alpha) {
  if (alpha_ == Clamp01(alpha)) return;
  alpha_ = Clamp01(alpha);
  Object().MarkChanged();
}

void CanvasGroup::SetGrey(bool grey) {
  if (grey_ == grey) return;
  grey_ = grey;
  Object().MarkChanged();
}

void CanvasGroup::Modify(Appearance& appearance) const {
  if (!Enabled()) return;
  // Groups add up down the tree: 0.5 inside 0.5 gives 0.25.
  appearance.alpha *= alpha_;
  appearance.grey |= grey_;
}

}  // namespace tavu::gui
