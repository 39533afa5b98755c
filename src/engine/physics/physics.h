#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/layers.h"

namespace tavu {

struct RaycastHit {
  Handle<Collider> collider;
  Vec3 point{0, 0, 0};
  float distance = 0;
};

/// Queries over the active and enabled colliders, triggers included.
namespace Physics {

std::vector<Handle<Collider>> OverlapSphere(Vec3 center, float radius, std::uint32_t layer_mask = Layers::kAll);
bool CheckSphere(Vec3 center, float radius, std::uint32_t layer_mask = Layers::kAll);
/// The nearest hit. A collider that holds the ray's origin is not hit.
std::optional<RaycastHit> Raycast(const Ray& ray, float max_distance = std::numeric_limits<float>::infinity(),
                                  std::uint32_t layer_mask = Layers::kAll);

}  // namespace Physics

void RegisterPhysics();

}  // namespace tavu
