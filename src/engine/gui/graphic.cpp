/*
 * Keeps a graphic's look and its cached mesh: a setter that changes a value marks the mesh dirty
 * and tells the object, and building waits until `CurrentMesh` is asked.
 */
#include "engine/gui/graphic.h"

#include "engine/core/reflect.h"

namespace tavu::gui {

TAVU_REFLECT(RectComponent, Component);

void RectComponent::OnAttached() { rect_ = Object().GetOrAddComponent<RectTransform>(); }

TAVU_REFLECT(Graphic, RectComponent, color_, grey_, raycast_target_);

void Graphic::SetColor(Color color) { Change(color_, color); }

void Graphic::SetAlpha(float alpha) { SetColor(color_.WithAlpha(alpha)); }

void Graphic::SetGrey(bool grey) { Change(grey_, grey); }

void Graphic::SetGreyExceptCircle(Vec2 centre, float radius) { Change(spared_, Vec3(centre, radius)); }

void Graphic::SetDirty() {
  dirty_ = true;
  Object().MarkChanged();
}

const GraphicMesh& Graphic::CurrentMesh(float pixels_per_unit) {
  const Rect rect = GetRect().LocalRect();
  if (dirty_ || rect != mesh_rect_ || pixels_per_unit != pixels_per_unit_) {
    // The new state is stored before `BuildMesh` runs, since that may read `PixelsPerUnit`.
    dirty_ = false;
    mesh_rect_ = rect;
    pixels_per_unit_ = pixels_per_unit;
    mesh_.Clear();
    BuildMesh(mesh_);
  }
  return mesh_;
}

}  // namespace tavu::gui
