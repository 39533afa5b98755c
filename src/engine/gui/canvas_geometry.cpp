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

bool CanvasGeometry::Update(SceneObject& canvas, float pixelsPerUnit, bool onScreen) {
  const Mat4& canvasToWorld = canvas.GetTransform().LocalToWorld();
  if (glm::determinant(canvasToWorld) == 0) {
    list_.Clear();
    version_ = 0;
    return false;
  }
  worldToCanvas_ = glm::inverse(canvasToWorld);
  const Inherited inherited = InheritedFromAbove(canvas);
  if (version_ == canvas.SubtreeVersion() && pixelsPerUnit_ == pixelsPerUnit && inherited_ == inherited) return false;
  version_ = canvas.SubtreeVersion();
  inherited_ = inherited;
  pixelsPerUnit_ = pixelsPerUnit;
  onScreen_ = onScreen;
  list_.Clear();
  AddTree(canvas, inherited);
  return true;
}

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
    const Vec2 a(worldToCanvas_ * Vec4(corners[0], 1));
    const Vec2 b(worldToCanvas_ * Vec4(corners[2], 1));
    const Rect area{glm::min(a, b), glm::max(a, b)};
    inherited.clip = inherited.clip ? inherited.clip->Intersection(area) : area;
  }
}

void CanvasGeometry::AddTree(SceneObject& object, Inherited inherited) {
  for (const auto& component : object.ComponentList()) Apply(*component, inherited);
  if (inherited.appearance.alpha <= 0 || (inherited.clip && inherited.clip->IsEmpty())) return;
  for (const auto& component : object.ComponentList()) {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    if (graphic && graphic->Enabled()) Guarded("drawing a graphic", [&] { AddGraphic(*graphic, inherited); });
  }
  for (SceneObject* child : object.ChildList()) {
    if (child->ActiveSelf() && !child->GetComponent<Canvas>()) AddTree(*child, inherited);
  }
}

void CanvasGeometry::AddGraphic(Graphic& graphic, const Inherited& inherited) {
  if (graphic.GetColor().a <= 0) return;
  const GraphicMesh& mesh = graphic.CurrentMesh(pixelsPerUnit_);
  if (mesh.Indices().empty()) return;

  const Mat4 toCanvas = worldToCanvas_ * graphic.GetTransform().LocalToWorld();
  const Vec2 right(toCanvas[0]), up(toCanvas[1]);
  Vec2 origin(toCanvas[3]);
  if (onScreen_ && graphic.SnapsToPixels()) origin.y = std::round(origin.y * pixelsPerUnit_) / pixelsPerUnit_;
  const auto [alpha, brightness, grey] = inherited.appearance;
  const Color tint{brightness, brightness, brightness, alpha};
  vertices_.clear();
  for (const auto& [at, uv, color] : mesh.Vertices()) {
    vertices_.push_back(
        {{origin.x + right.x * at.x + up.x * at.y, origin.y + right.y * at.x + up.y * at.y, 0}, uv, color * tint});
  }

  DrawState state{.grey = grey || graphic.Grey()};
  if (inherited.clip) {
    if (BoundsOf(vertices_).Intersection(*inherited.clip).IsEmpty()) return;
    state.clip = {inherited.clip->min, inherited.clip->max};
  }
  std::size_t begin = 0;
  for (const GraphicMesh::Run& run : mesh.Runs()) {
    state.texture = run.texture;
    list_.Add(state, vertices_, std::span(mesh.Indices()).subspan(begin, run.indexEnd - begin));
    begin = run.indexEnd;
  }
}

}  // namespace tavu::gui
