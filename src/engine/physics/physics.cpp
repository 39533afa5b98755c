/*
 * Answers sphere and ray queries by walking the enabled colliders, and reports new trigger
 * contacts in the fixed step. `RegisterPhysics` hooks `ReportContacts` into that step. It asks the
 * live triggers what they have entered and announces each pair to both objects.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/scene/component_set.h"
#include "engine/scene/world.h"

namespace tavu {
namespace {

bool IsOnLayers(const Collider& collider, std::uint32_t layer_mask) {
  return (Layers::Mask(collider.Object().Layer()) & layer_mask) != 0;
}

bool IsLive(const Handle<Collider>& collider) { return collider && collider->IsActiveAndEnabled(); }

void Announce(const Handle<Collider>& to, const Handle<Collider>& other) {
  if (!IsLive(to)) return;
  for (const Handle<ITriggerListener>& listener : to->Object().GetComponents<ITriggerListener>()) {
    // A listener may destroy or disable things, so both the next listener and `other` are tested
    // again before each call.
    if (listener && IsLive(other)) Guarded("OnTriggerEnter", [&] { listener->OnTriggerEnter(*other); });
  }
}

void ReportContacts() {
  ComponentSet<Collider>::WalkCopy([](const Handle<Collider>& trigger) {
    if (!IsLive(trigger) || !trigger->is_trigger) return;
    for (const Handle<Collider>& solid : trigger->FindNewContacts()) {
      Announce(trigger, solid);
      Announce(solid, trigger);
    }
  });
}

}  // namespace

std::vector<Handle<Collider>> Physics::OverlapSphere(Vec3 center, float radius, std::uint32_t layer_mask) {
  std::vector<Handle<Collider>> found;
  for (const Handle<Collider>& collider : ComponentSet<Collider>::All()) {
    if (IsOnLayers(*collider, layer_mask) && collider->WorldShape().DistanceTo(center) <= radius) {
      found.push_back(collider);
    }
  }
  return found;
}

bool Physics::CheckSphere(Vec3 center, float radius, std::uint32_t layer_mask) {
  return !OverlapSphere(center, radius, layer_mask).empty();
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float max_distance, std::uint32_t layer_mask) {
  const Ray unit{ray.origin, Normalized(ray.direction)};
  std::optional<RaycastHit> nearest;
  for (const Handle<Collider>& collider : ComponentSet<Collider>::All()) {
    if (!IsOnLayers(*collider, layer_mask)) continue;
    const Shape shape = collider->WorldShape();
    // A ray that starts inside or on a collider passes over it.
    if (shape.DistanceTo(unit.origin) <= 0) continue;
    // Nothing of the shape lies past its bounding sphere, so the sweep stops there. With a centre
    // 10 away and a bounding radius of 1, `reach` is 11, and a hit at 0.9 of it is 9.9 away.
    const float reach = std::min(max_distance, Distance(unit.origin, shape.center) + shape.BoundingRadius());
    if (const std::optional<float> way = shape.Sweep(unit.origin, unit.PointAt(reach), 0)) {
      // Shortens the ray to this hit, so later colliders count only in front of it.
      max_distance = *way * reach;
      nearest = {collider, unit.PointAt(max_distance), max_distance};
    }
  }
  return nearest;
}

void RegisterPhysics() {
  RegisterTypes<SphereCollider, BoxCollider, CharacterController>();
  World::AddHook(FramePhase::FixedStep, ReportContacts);
}

}  // namespace tavu
