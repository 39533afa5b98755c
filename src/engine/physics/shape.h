#pragma once

#include <cmath>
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
  /// `DistanceTo` the point brought level with the centre, to the bit. A crowd's walkers ask it of every body near
  /// them many times a move, so an upright round shape, as a body is, takes a short way.
  float LevelDistanceTo(Vec3 point) const { return LevelDistanceTo(point, IsUprightRound()); }
  /// With `IsUprightRound()` worked out once for many points.
  float LevelDistanceTo(Vec3 point, bool upright_round) const {
    const float across = point.x - center.x;
    const float along = point.z - center.z;
    // The long way's offset is then level and its extents upright, which leaves only the flat length.
    if (!upright_round || !std::isfinite(across) || !std::isfinite(along)) {
      return DistanceTo({point.x, center.y, point.z});
    }
    return std::sqrt(across * across + along * along) - radius;
  }
  /// Whether `LevelDistanceTo` takes the short way wherever the flat offset is finite.
  bool IsUprightRound() const {
    return half_extents.x == 0 && half_extents.z == 0 && half_extents.y >= 0 && rotation == Quat(1, 0, 0, 0) &&
           std::isfinite(center.y);
  }
  float BoundingRadius() const { return Length(half_extents) + radius; }
  /// Seen from above, how far from the centre the shape reaches at the centre's height, where the level distances
  /// are measured.
  float FlatRadius() const {
    return rotation == Quat(1, 0, 0, 0) ? Length(Vec2(half_extents.x, half_extents.z)) + radius : BoundingRadius();
  }
  float HalfHeight() const;

  /// How far along the way from `from` to `to` (0 to 1) a ball first touches
  /// the shape.
  std::optional<float> Sweep(Vec3 from, Vec3 to, float ball_radius) const;
  /// One of the two must be a sphere or a capsule.
  bool Touches(const Shape& other) const;

  bool operator==(const Shape&) const = default;
};

}  // namespace tavu
