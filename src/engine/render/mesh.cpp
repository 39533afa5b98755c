/*
 * Builds triangle meshes on the CPU and keeps the shared built-in shapes. Flat faces come from
 * `AddFace` and round shapes from bands between two rings; both end in `AddQuad`, which fixes the
 * winding. `Commit` must follow the last change, as it works out the bounds and marks the mesh as
 * changed.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace tavu {
namespace {

constexpr int kSegments = 24;
constexpr int kSphereRings = 12;
constexpr float kHalf = 0.5f;

void AddFace(Mesh& mesh, Vec3 center, Vec3 normal, Vec3 up) {
  const Vec3 right = glm::cross(normal, up);
  // v runs downwards: (0, 1) is the bottom left corner and (1, 0) the top right, which makes the
  // order below clockwise as seen from the front.
  const auto corner = [&](float u, float v) {
    return MeshVertex{.position = center + right * (u - kHalf) + up * (kHalf - v), .normal = normal, .uv = {u, v}};
  };
  mesh.AddQuad(corner(0, 1), corner(0, 0), corner(1, 0), corner(1, 1));
}

/// A point of an outline that is turned round the y axis.
struct Ring {
  float radius;
  float height;
  Vec2 normal;  // outwards, upwards
};

/// Flat bands take their texture as seen from above; the others wrap it round.
void AddBand(Mesh& mesh, const Ring& lower, const Ring& upper) {
  const auto point = [&](const Ring& ring, int segment) {
    const float turn = static_cast<float>(segment) / kSegments;
    const float angle = turn * 2 * kPi;
    const Vec3 outwards{std::cos(angle), 0, std::sin(angle)};
    const Vec3 position = outwards * ring.radius + kUp * ring.height;
    return MeshVertex{
        .position = position,
        .normal = glm::normalize(outwards * ring.normal.x + kUp * ring.normal.y),
        .uv = lower.height == upper.height ? Vec2(kHalf + position.x, kHalf - position.z)
                                           : Vec2(turn, kHalf - ring.height),
    };
  };
  // The last step asks for segment 24, not 0, so u ends at 1 instead of jumping back from 23/24 to
  // 0 across the last quad.
  for (int i = 0; i < kSegments; ++i) {
    mesh.AddQuad(point(lower, i), point(upper, i), point(upper, i + 1), point(lower, i + 1));
  }
}

// The ring order decides which side is the front: the top goes from rim to centre and the bottom
// from centre to rim. Where the radius is 0, one triangle of each quad has no area.
void AddTop(Mesh& mesh, float height) { AddBand(mesh, {kHalf, height, {0, 1}}, {0, height, {0, 1}}); }
void AddBottom(Mesh& mesh) { AddBand(mesh, {0, -kHalf, {0, -1}}, {kHalf, -kHalf, {0, -1}}); }
void AddWall(Mesh& mesh) { AddBand(mesh, {kHalf, -kHalf, {1, 0}}, {kHalf, kHalf, {1, 0}}); }

void AddSphere(Mesh& mesh) {
  const auto ring = [](int index) {
    const float angle = (static_cast<float>(index) / kSphereRings - kHalf) * kPi;
    const Vec2 normal{std::cos(angle), std::sin(angle)};
    return Ring{normal.x * kHalf, normal.y * kHalf, normal};
  };
  for (int i = 0; i < kSphereRings; ++i) AddBand(mesh, ring(i), ring(i + 1));
}

std::map<std::string, Ref<Mesh>, std::less<>> MakeBuiltInMeshes() {
  std::map<std::string, Ref<Mesh>, std::less<>> meshes;
  const auto add = [&](const char* name) -> Mesh& { return *(meshes[name] = MakeRef<Mesh>()); };

  AddFace(add("quad"), {0, 0, 0}, -kForward, kUp);
  AddFace(add("plane"), {0, 0, 0}, kUp, kForward);
  AddTop(add("disc"), 0);
  AddWall(add("tube"));
  AddSphere(add("sphere"));

  Mesh& cube = add("cube");
  // `up` must be at right angles to the normal, or the cross product in `AddFace` would be zero;
  // hence the other axis for top and bottom.
  for (const Vec3& normal : {kRight, -kRight, kUp, -kUp, kForward, -kForward})
    AddFace(cube, normal * kHalf, normal, normal.y == 0 ? kUp : kForward);

  Mesh& cylinder = add("cylinder");
  AddWall(cylinder);
  AddTop(cylinder, kHalf);
  AddBottom(cylinder);

  Mesh& cone = add("cone");
  // The radius shrinks by 0.5 over a height of 1, so the slope's normal is 1 outwards to 0.5
  // upwards.
  AddBand(cone, {kHalf, -kHalf, {1, kHalf}}, {0, kHalf, {1, kHalf}});
  AddBottom(cone);

  for (auto& [name, mesh] : meshes) mesh->Commit();
  return meshes;
}

}  // namespace

BoundingSphere BoundingSphere::Transformed(const Mat4& transform) const {
  // The longest axis decides: a scale of (1, 2, 3) triples the radius.
  const float scale =
      std::max({glm::length(Vec3(transform[0])), glm::length(Vec3(transform[1])), glm::length(Vec3(transform[2]))});
  return {Vec3(transform * Vec4(center, 1)), radius * scale};
}

void Mesh::AddQuad(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, const MeshVertex& d) {
  const auto first = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c, d});
  indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void Mesh::Clear() {
  vertices.clear();
  indices.clear();
}

void Mesh::Commit() {
  Vec3 low = vertices.empty() ? Vec3(0) : vertices.front().position;
  Vec3 high = low;
  for (const MeshVertex& vertex : vertices) {
    low = glm::min(low, vertex.position);
    high = glm::max(high, vertex.position);
  }
  // The sphere goes round the bounding box, so it can be roomier than the shape: the built-in
  // sphere of radius 0.5 gets about 0.87. An empty mesh gets radius 0 at the origin.
  bounds_ = {(low + high) * kHalf, glm::distance(low, high) * kHalf};
  changed_ = true;
}

Ref<Mesh> BuiltInMesh(std::string_view name) {
  static const auto meshes = MakeBuiltInMeshes();
  const auto found = meshes.find(name);
  return found == meshes.end() ? Ref<Mesh>() : found->second;
}

}  // namespace tavu
