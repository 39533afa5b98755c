#pragma once

#include <cstdint>
#include <optional>

#include "engine/gui/group.h"
#include "engine/render/draw_list.h"

namespace tavu::gui {

/// The batched triangles of one canvas, in the canvas's own space. Canvases below it are left out.
class CanvasGeometry {
 public:
  /// What reaches a part of the tree from the objects above it.
  struct Inherited {
    Appearance appearance;
    std::optional<Rect> clip;
    bool operator==(const Inherited&) const = default;
  };

  /// Builds the list again if anything on the canvas has changed, and says whether it did. On a screen canvas
  /// `pixels_per_unit` is the scale factor.
  bool Update(SceneObject& canvas, float pixels_per_unit, bool on_screen);

  const DrawList& List() const { return list_; }

 private:
  Inherited InheritedFromAbove(const SceneObject& object) const;
  void Apply(const Component& component, Inherited& inherited) const;
  void AddTree(SceneObject& object, Inherited inherited);
  void AddGraphic(Graphic& graphic, const Inherited& inherited);

  DrawList list_;
  std::uint32_t version_ = 0;
  Inherited inherited_;
  float pixels_per_unit_ = 0;
  bool on_screen_ = false;
  Mat4 world_to_canvas_{1};
  std::vector<DrawVertex> vertices_;
};

}  // namespace tavu::gui
