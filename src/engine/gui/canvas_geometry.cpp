/*
 * Flattens a canvas's subtree into one draw list in the canvas's own coordinates. `Update`
 * compares the subtree version, the scale and what the objects above pass down, and when one
 * differs it walks the tree again through `AddTree` and `AddGraphic`. Appearance and clip area
 * travel down the walk in `Inherited`, which `Apply` adjusts for each component.
 */
#include "engine/gui/canvas_geometry.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/log.h"
#include "engine/gui/canvas.h"

namespace tavu::gui {
namespace {

// Outlines, shadows and unwrapped text reach beyond their rectangle, so a graphic is culled by its vertices.
Rect BoundsOf(std::span<const DrawVertex> vertices) {
  // Starts from the first vertex, so the span must not be empty.
  Rect bounds{Vec2(vertices[0].position), Vec2(vertices[0].position)};
  for (const DrawVertex& vertex : vertices) {
    bounds.min.x = std::min(bounds.min.x, vertex.position.x);
    bounds.min.y = std::min(bounds.min.y, vertex.position.y);
    bounds.max.x = std::max(bounds.max.x, vertex.position.x);
    bounds.max.y = std::max(bounds.max.y, vertex.position.y);
  }
  return bounds;
}

}  // namespace

bool CanvasGeometry::Update(SceneObject& canvas, float pixels_per_unit, bool on_screen) {
  const Mat4& canvas_to_world = canvas.GetTransform().LocalToWorld();
  // A canvas scaled to zero has no inverse and would show nothing.
  if (glm::determinant(canvas_to_world) == 0) {
    list_.Clear();
    version_ = 0;
    return false;
  }
  world_to_canvas_ = glm::inverse(canvas_to_world);
  // Needs the new `world_to_canvas_`, with which `Apply` converts the masks. Comparing the result
  // below catches changes above the canvas, which lie outside its subtree.
  const Inherited inherited = InheritedFromAbove(canvas);
  if (version_ == canvas.SubtreeVersion() && pixels_per_unit_ == pixels_per_unit && inherited_ == inherited)
    return false;
  version_ = canvas.SubtreeVersion();
  inherited_ = inherited;
  pixels_per_unit_ = pixels_per_unit;
  on_screen_ = on_screen;
  list_.Clear();
  AddTree(canvas, inherited);
  return true;
}

// Starts at the parent, because `AddTree` applies the canvas's own components. It goes from the
// nearest object outwards and `AddTree` inwards, so a modifier should give the same result in
// either order, as multiplying does.
CanvasGeometry::Inherited CanvasGeometry::InheritedFromAbove(const SceneObject& object) const {
  Inherited inherited;
  for (Handle<SceneObject> above = object.Parent(); above; above = above->Parent()) {
    for (const auto& component : above->ComponentList()) Apply(*component, inherited);
  }
  return inherited;
}

void CanvasGeometry::Apply(const Component& component, Inherited& inherited) const {
  if (const auto* modifier = dynamic_cast<const IAppearanceModifier*>(&component)) {
    modifier->Modify(inherited.appearance);
  } else if (const auto* mask = dynamic_cast<const Mask*>(&component); mask && mask->Enabled()) {
    const auto corners = mask->GetRect().WorldCorners();
    const Vec2 a(world_to_canvas_ * Vec4(corners[0], 1));
    const Vec2 b(world_to_canvas_ * Vec4(corners[2], 1));
    // The minimum and maximum keep the area valid when a negative scale swaps the corners.
    const Rect area{glm::min(a, b), glm::max(a, b)};
    // Nested masks narrow the area: 0 to 100 inside 50 to 200 leaves 50 to 100.
    inherited.clip = inherited.clip ? inherited.clip->Intersection(area) : area;
  }
}

// `inherited` is a copy, so what one child changes doesn't reach its siblings.
void CanvasGeometry::AddTree(SceneObject& object, Inherited inherited) {
  // All components are applied before any graphic is added, so their order on the object doesn't
  // matter.
  for (const auto& component : object.ComponentList()) Apply(*component, inherited);
  if (inherited.appearance.alpha <= 0 || (inherited.clip && inherited.clip->IsEmpty())) return;
  for (const auto& component : object.ComponentList()) {
    auto* graphic = dynamic_cast<Graphic*>(component.Get());
    if (graphic && graphic->Enabled()) Guarded("drawing a graphic", [&] { AddGraphic(*graphic, inherited); });
  }
  for (SceneObject* child : object.ChildList()) {
    // A child with a canvas is left out with its subtree, since that canvas builds its own
    // geometry.
    if (child->ActiveSelf() && !child->GetComponent<Canvas>()) AddTree(*child, inherited);
  }
}

void CanvasGeometry::AddGraphic(Graphic& graphic, const Inherited& inherited) {
  if (graphic.GetColor().a <= 0) return;
  const GraphicMesh& mesh = graphic.CurrentMesh(pixels_per_unit_);
  if (mesh.Indices().empty()) return;

  const Mat4 to_canvas = world_to_canvas_ * graphic.GetTransform().LocalToWorld();
  // The matrix columns are the canvas images of the graphic's x axis, y axis and origin.
  const Vec2 right(to_canvas[0]), up(to_canvas[1]);
  Vec2 origin(to_canvas[3]);
  // Only the height snaps: at 2 pixels a unit, 10.3 becomes round(20.6) / 2 = 10.5.
  if (on_screen_ && graphic.SnapsToPixels()) origin.y = std::round(origin.y * pixels_per_unit_) / pixels_per_unit_;
  const auto [alpha, brightness, grey] = inherited.appearance;
  const Color tint{brightness, brightness, brightness, alpha};
  vertices_.clear();
  for (const auto& [at, uv, color] : mesh.Vertices()) {
    vertices_.push_back(
        {{origin.x + right.x * at.x + up.x * at.y, origin.y + right.y * at.x + up.y * at.y, 0}, uv, color * tint});
  }

  DrawState state{.grey = grey || graphic.Grey()};
  // The circle is given in fractions of the rectangle: (0.5, 0.5, 0.25) on 200 x 100 is centred
  // with half axes of 50 and 25. Inherited grey overrides it.
  if (const Vec3 spared = graphic.SparedCircle(); !grey && graphic.Grey() && spared.z > 0) {
    const Rect area = graphic.GetRect().LocalRect();
    const Vec2 centre = area.min + Vec2(spared) * area.Size();
    const Vec2 half_axes = spared.z * area.Size();
    state.kept_hues = {origin + right * centre.x + up * centre.y, glm::abs(half_axes.x * Length(right)),
                       glm::abs(half_axes.y * Length(up))};
  }
  if (inherited.clip) {
    if (BoundsOf(vertices_).Intersection(*inherited.clip).IsEmpty()) return;
    state.clip = {inherited.clip->min, inherited.clip->max};
  }
  std::size_t begin = 0;
  // `index_end` counts from the start of the mesh, so runs ending at 6 and 18 take 6 and then 12
  // indices. Each run passes all vertices, which its indices refer to.
  for (const GraphicMesh::Run& run : mesh.Runs()) {
    state.texture = run.texture;
    list_.Add(state, vertices_, std::span(mesh.Indices()).subspan(begin, run.index_end - begin));
    begin = run.index_end;
  }
}

}  // namespace tavu::gui
