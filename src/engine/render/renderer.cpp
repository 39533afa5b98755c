/*
 * Keeps the list of enabled renderers and gives cameras the bounds and geometry of plain and
 * skinned meshes. Enabling adds a renderer to the list and disabling takes it out, so an override
 * of either must call the base. `GeometryFor` reads the mesh unchecked and relies on `WorldBounds`
 * having returned a value first.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/core/reflect.h"
#include "engine/render/camera.h"
#include "engine/render/enabled_list.h"

namespace tavu {
namespace {

/// How much further than the modelled pose a limb may swing without being culled.
constexpr float kPoseMargin = 2;

}  // namespace

TAVU_REFLECT(Renderer, Component, material, sorting_order);
TAVU_REFLECT(MeshRenderer, Renderer, mesh);
TAVU_REFLECT(SkinnedMeshRenderer, MeshRenderer, bones, root_bone);

const std::vector<Renderer*>& Renderer::All() { return EnabledList<Renderer>(); }
void Renderer::OnEnabled() { EnabledList<Renderer>().push_back(this); }
void Renderer::OnDisabled() { std::erase(EnabledList<Renderer>(), this); }

bool Renderer::IsVisible() const {
  if (!IsActiveAndEnabled()) return false;
  const std::optional<BoundingSphere> bounds = WorldBounds();
  return bounds && std::ranges::any_of(Camera::All(),
                                       [&](const Camera* camera) { return camera->Sees(*bounds, Object().Layer()); });
}

std::optional<BoundingSphere> MeshRenderer::WorldBounds() const {
  if (!mesh) return std::nullopt;
  return mesh->Bounds().Transformed(GetTransform().LocalToWorld());
}

Geometry MeshRenderer::GeometryFor(const Camera&) { return {mesh.Get(), GetTransform().LocalToWorld()}; }

void SkinnedMeshRenderer::RebindBones(SceneObject& skeleton) {
  const auto rebind = [&](Handle<SceneObject>& bone) {
    // The old bone supplies the name, so a handle that is already empty stays empty.
    if (bone) bone = skeleton.FindInTree(bone->Name());
  };
  rebind(root_bone);
  std::ranges::for_each(bones, rebind);
}

Mat4 SkinnedMeshRenderer::JointMatrix(size_t joint) const {
  const bool bound = joint < bones.size() && bones[joint] && joint < mesh->inverse_bind_poses.size();
  // The inverse bind pose takes a vertex from the mesh's space into the bone's, and the bone then
  // carries it into the world.
  return bound ? bones[joint]->GetTransform().LocalToWorld() * mesh->inverse_bind_poses[joint]
               : GetTransform().LocalToWorld();
}

std::optional<BoundingSphere> SkinnedMeshRenderer::WorldBounds() const {
  if (!mesh || mesh->vertices.empty()) return std::nullopt;
  // Follows the first vertex's first joint, since the skeleton may be far from this object.
  BoundingSphere bounds = mesh->Bounds().Transformed(JointMatrix(mesh->vertices.front().joints[0]));
  bounds.radius *= kPoseMargin;
  return bounds;
}

Geometry SkinnedMeshRenderer::GeometryFor(const Camera&) {
  // `joints_` is a member because the returned span points into it.
  joints_.resize(std::min(mesh->inverse_bind_poses.size(), Mesh::kMaxJoints));
  for (size_t joint = 0; joint < joints_.size(); ++joint) joints_[joint] = JointMatrix(joint);
  return {mesh.Get(), GetTransform().LocalToWorld(), joints_};
}

}  // namespace tavu
