#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/gpu_slot.h"

namespace tavu {

struct MeshVertex {
  Vec3 position{0, 0, 0};
  Vec3 normal{0, 1, 0};
  Vec2 uv{0, 0};
  Color color{1, 1, 1, 1};
  std::array<uint8_t, 4> joints{};
  std::array<float, 4> weights{1, 0, 0, 0};
};

struct BoundingSphere {
  Vec3 center{0, 0, 0};
  float radius = 0;

  BoundingSphere Transformed(const Mat4& transform) const;
};

/// Triangles whose front faces run clockwise. Call `Commit` after changing them.
class Mesh {
 public:
  static constexpr size_t kMaxJoints = 128;

  /// Appends the two triangles between four corners, given clockwise.
  void AddQuad(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, const MeshVertex& d);
  /// Removes all triangles.
  void Clear();
  /// Recomputes the bounds and has the mesh uploaded again.
  void Commit();
  const BoundingSphere& Bounds() const { return bounds_; }

  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  /// For a skinned mesh: from the mesh's space to each joint's.
  std::vector<Mat4> inverse_bind_poses;

 private:
  friend class GraphicsDevice;

  BoundingSphere bounds_;
  GpuSlot gpu_;
  mutable bool changed_ = true;
};

/// A shared shape that fits the unit cube round the origin: "quad" (upright, facing -z), "plane" and "disc" (flat,
/// facing up), "cube", "sphere", "cone", "cylinder" or "tube" (a cylinder without ends). Empty for any other name.
Ref<Mesh> BuiltInMesh(std::string_view name);

}  // namespace tavu
