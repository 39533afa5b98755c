#pragma once

#include <array>
#include <map>
#include <optional>
#include <tuple>

#include "engine/render/gl_objects.h"
#include "engine/render/texture.h"

namespace tavu {

class DrawList;
class Mesh;
struct Geometry;
struct Material;
struct WindowArea;

/// One camera's view of a target.
struct View {
  Rect area;  ///< In pixels, from the bottom left.
  Mat4 to_clip{1};
  Vec3 eye;
  Vec3 direction;
  bool fog = false;
};

/// The lights that reach one mesh.
struct Lighting {
  static constexpr int kMaxLamps = 4;

  Vec3 to_sun;
  Vec3 sun_color;
  int lamp_count = 0;
  std::array<Vec4, kMaxLamps> lamps{};  ///< Position and range.
  std::array<Vec3, kMaxLamps> lamp_colors{};
};

/// Turns meshes and draw lists into OpenGL calls. Targets are drawn flipped, so that their top
/// row comes first like every other texture's.
class GraphicsDevice {
 public:
  /// Needs a current context. Without `smooth_in_software`, edges are smoothed only on real graphics hardware.
  explicit GraphicsDevice(bool smooth_in_software);

  /// Sends drawing to the texture, or to the screen's picture when it is null.
  void BeginTarget(RenderTexture* texture);
  void EndTarget();
  void SetView(const View& view);
  /// Clears the view's depth, and its colour if one is given.
  void Clear(std::optional<Color> color);

  void Draw(const Geometry& geometry, const Material& material, const Lighting& lighting);
  void Draw(const DrawList& list, const Mat4& transform, bool depth_test);

  void Present(const WindowArea& area);
  Bitmap ReadScreen();

  int draw_calls = 0;

 private:
  /// Cut-outs have a program of their own, as discarding pixels would slow down every solid.
  gl::Program& MeshProgram(bool lit, bool skinned, bool cutout);
  void Bind(const Texture* texture, bool tiled = false);
  void BindPixels(const Texture& texture);
  void Bind(const Mesh& mesh);
  void Bind(const DrawList& list);
  void DrawTriangles(uint32_t first_index, size_t index_count);
  void Scissor(const Rect& area) const;
  Rect ToPixels(const Rect& rect, const Mat4& to_clip) const;

  int samples_ = 0;
  gl::Target screen_;
  gl::Target* target_ = nullptr;
  View view_;
  Texture white_;
  Texture blank_{1, 1};
  gl::Buffer joints_;
  gl::Program flat_program_;
  std::map<std::tuple<bool, bool, bool>, gl::Program> mesh_programs_;
};

}  // namespace tavu
