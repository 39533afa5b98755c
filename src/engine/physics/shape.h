#pragma once

#include <optional>

#include "engine/core/math.h"

namespace tavu {

/// A convex volume in world space: a box with rounded edges. A sphere has no
/// extents, a capsule only one, and a plain box no radius.
struct Shape {
  Vec3 center{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  Vec3 half_extents{0, 0, 0};
  float radius = 0;

  /// To the surface; negative inside.
  float DistanceTo(Vec3 point) const;
  float BoundingRadius() const { return Length(half_extents) + radius; }
  float HalfHeight() const;

  /// How far along the way from `from` to `to` (0 to 1) a ball first touches
  /// the shape.
  std::optional<float> Sweep(Vec3 from, Vec3 to, float ball_radius) const;
  /// One of the two must be a sphere or a capsule.
  bool Touches(const Shape& other) const;
};

}  // namespace tavu
