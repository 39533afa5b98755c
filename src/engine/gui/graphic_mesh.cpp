/*
 * Collects vertices and indices and groups consecutive triangles by texture. Plain colour uses the
 * atlas's white picture, so it goes through the same path as textured shapes.
 */
#include "engine/gui/graphic_mesh.h"

#include "engine/gui/atlas.h"

namespace tavu::gui {

void GraphicMesh::Clear() {
  vertices_.clear();
  indices_.clear();
  runs_.clear();
}

void GraphicMesh::AddQuad(const Rect& rect, Color color) {
  AddQuad(rect, color, atlas::White().texture, atlas::White().uv);
}

void GraphicMesh::AddQuad(const Rect& rect, Color color, const Ref<Texture>& texture, const Rect& uv) {
  // Corners run from the minimum up, across and down, and the two triangles share the diagonal
  // from the minimum to the maximum.
  const int first = AddVertex(rect.min, color, uv.min);
  AddVertex({rect.min.x, rect.max.y}, color, {uv.min.x, uv.max.y});
  AddVertex(rect.max, color, uv.max);
  AddVertex({rect.max.x, rect.min.y}, color, {uv.max.x, uv.min.y});
  AddTriangle(first, first + 1, first + 2, texture);
  AddTriangle(first + 2, first + 3, first, texture);
}

int GraphicMesh::AddVertex(Vec2 position, Color color) {
  return AddVertex(position, color, atlas::White().uv.Center());
}

int GraphicMesh::AddVertex(Vec2 position, Color color, Vec2 uv) {
  vertices_.push_back({position, uv, color});
  return static_cast<int>(vertices_.size()) - 1;
}

void GraphicMesh::AddTriangle(int a, int b, int c) { AddTriangle(a, b, c, atlas::White().texture); }

void GraphicMesh::AddTriangle(int a, int b, int c, const Ref<Texture>& texture) {
  for (const int index : {a, b, c}) indices_.push_back(static_cast<std::uint32_t>(index));
  // Only the last run is extended, which keeps the drawing order. Triangles with textures A, A, B,
  // A give three runs, ending at 6, 9 and 12.
  if (runs_.empty() || runs_.back().texture != texture) runs_.push_back({texture});
  runs_.back().index_end = indices_.size();
}

}  // namespace tavu::gui
