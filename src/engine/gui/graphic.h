#pragma once

#include "engine/gui/graphic_mesh.h"
#include "engine/gui/rect_transform.h"

namespace tavu::gui {

/// A component of an object that has a rectangle; attaching it adds one if need be.
class RectComponent : public Component {
  TAVU_REFLECTED(RectComponent);

  RectTransform& GetRect() const { return *rect_; }

 protected:
  void OnAttached() override;

 private:
  Handle<RectTransform> rect_;
};

/// Something that a canvas draws and that the pointer can hit. By itself it draws nothing: an invisible hit area.
class Graphic : public RectComponent {
  TAVU_REFLECTED(Graphic);

  Color GetColor() const { return color_; }
  void SetColor(Color color);
  void SetAlpha(float alpha);
  /// Drawn without its hues.
  bool Grey() const { return grey_; }
  void SetGrey(bool grey);
  /// Has `Grey` spare a circle: centre and radius in fractions of the rectangle's width and height, so that it is an
  /// ellipse on a rectangle that isn't square. A radius of 0 or less greys all.
  void SetGreyExceptCircle(Vec2 centre, float radius);
  /// Centre in x and y, radius in z.
  Vec3 SparedCircle() const { return spared_; }
  /// Whether the pointer hits it. Images do unless told otherwise; texts don't.
  bool RaycastTarget() const { return raycast_target_; }
  void SetRaycastTarget(bool target) { raycast_target_ = target; }

  /// Has the mesh built again before it is next drawn. A change of size does that by itself.
  void SetDirty();
  /// The mesh for a canvas on which one unit covers that many pixels.
  const GraphicMesh& CurrentMesh(float pixels_per_unit = 1);

  /// Asked for a screen point within its rectangle; false lets the pointer through to what lies beneath.
  virtual bool AcceptsHit(Vec2 /*screen_point*/) const { return true; }
  /// Whether the canvas should move its origin onto a pixel row, which keeps small text sharp.
  virtual bool SnapsToPixels() const { return false; }

 protected:
  /// Fills the empty mesh; `GetRect().LocalRect()` is the area to cover.
  virtual void BuildMesh(GraphicMesh& /*mesh*/) {}
  float PixelsPerUnit() const { return pixels_per_unit_; }

  /// Stores a value that the mesh depends on.
  template <class T>
  void Change(T& member, const T& value) {
    if (member == value) return;
    member = value;
    SetDirty();
  }

 private:
  Color color_{1, 1, 1, 1};
  bool grey_ = false;
  Vec3 spared_{0.5f, 0.5f, 0};
  bool raycast_target_ = true;
  bool dirty_ = true;
  float pixels_per_unit_ = 1;
  Rect mesh_rect_;
  GraphicMesh mesh_;
};

}  // namespace tavu::gui
