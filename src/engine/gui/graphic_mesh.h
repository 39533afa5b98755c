#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tavu {
class Texture;
}

namespace tavu::gui {

/// The triangles of one graphic, in its own space.
class GraphicMesh {
 public:
  struct Vertex {
    Vec2 position;
    Vec2 uv;
    Color color;
  };
  /// Triangles that share a texture, from the end of the run before up to `index_end`.
  struct Run {
    Ref<Texture> texture;
    std::size_t index_end = 0;
  };

  void Clear();

  /// Plain colour.
  void AddQuad(const Rect& rect, Color color);
  void AddQuad(const Rect& rect, Color color, const Ref<Texture>& texture, const Rect& uv);
  /// Returns the vertex's index. Without texture coordinates it is of plain colour.
  int AddVertex(Vec2 position, Color color);
  int AddVertex(Vec2 position, Color color, Vec2 uv);
  void AddTriangle(int a, int b, int c);
  void AddTriangle(int a, int b, int c, const Ref<Texture>& texture);

  std::vector<Vertex>& Vertices() { return vertices_; }
  const std::vector<Vertex>& Vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& Indices() const { return indices_; }
  const std::vector<Run>& Runs() const { return runs_; }

 private:
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<Run> runs_;
};

}  // namespace tavu::gui
