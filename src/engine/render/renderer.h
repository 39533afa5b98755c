#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/core/reflected.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace tavu {

class Camera;

/// A mesh and where to draw it.
struct Geometry {
  const Mesh* mesh = nullptr;
  Mat4 to_world{1};
  /// For a skinned mesh, in place of `to_world`: from the mesh's space to the world's, by joint.
  std::span<const Mat4> joints;
};

/// Anything that cameras draw while it is enabled.
class Renderer : public Component {
  TAVU_REFLECTED(Renderer);

  static const std::vector<Renderer*>& All();

  /// Whether some camera has it in view. Needs no drawing.
  bool IsVisible() const;
  /// Empty while there is nothing to draw.
  virtual std::optional<BoundingSphere> WorldBounds() const = 0;
  /// Asked only while it has bounds; good until the next call.
  virtual Geometry GeometryFor(const Camera& camera) = 0;

  Material material;
  /// Among transparent things and canvases, a higher one draws later.
  int sorting_order = 0;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

/// Draws a mesh at its object.
class MeshRenderer : public Renderer {
  TAVU_REFLECTED(MeshRenderer);

  std::optional<BoundingSphere> WorldBounds() const override;
  Geometry GeometryFor(const Camera& camera) override;

  Ref<Mesh> mesh;
};

/// Draws a mesh that follows bones, wherever its own object is.
class SkinnedMeshRenderer : public MeshRenderer {
  TAVU_REFLECTED(SkinnedMeshRenderer);

  /// Swaps each bone for the first object of the same name in `skeleton`; a name that isn't there leaves a gap.
  void RebindBones(SceneObject& skeleton);

  std::optional<BoundingSphere> WorldBounds() const override;
  Geometry GeometryFor(const Camera& camera) override;

  /// One for each of the mesh's joints. Vertices of a missing bone stay as modelled, at this object.
  std::vector<Handle<SceneObject>> bones;
  Handle<SceneObject> root_bone;

 private:
  Mat4 JointMatrix(size_t joint) const;

  std::vector<Mat4> joints_;
};

}  // namespace tavu
