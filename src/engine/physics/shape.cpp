#include "engine/physics/shape.h"

#include <algorithm>
#include <cmath>

namespace tavu {
namespace {

constexpr int kSearchSteps = 40;
constexpr float kTouchTolerance = 1e-4f;

}  // namespace

float Shape::DistanceTo(Vec3 point) const {
  const Vec3 offset = point - center;
  // Unturned, as bodies are, the turn gives the offset back but for the signs of zeros, which `abs` drops; a crowd's
  // walkers ask this of every solid near them many times a move. What isn't finite goes the long way, as before.
  const bool unturned =
      rotation == Quat(1, 0, 0, 0) && std::isfinite(offset.x) && std::isfinite(offset.y) && std::isfinite(offset.z);
  const Vec3 beyond = glm::abs(unturned ? offset : glm::conjugate(rotation) * offset) - half_extents;
  const float inside = std::min(std::max({beyond.x, beyond.y, beyond.z}), 0.0f);
  return Length(glm::max(beyond, Vec3(0))) + inside - radius;
}

float Shape::HalfHeight() const { return glm::dot(glm::abs(glm::conjugate(rotation) * kUp), half_extents) + radius; }

std::optional<float> Shape::Sweep(Vec3 from, Vec3 to, float ball_radius) const {
  if (Distance((from + to) * 0.5f, center) > Distance(from, to) * 0.5f + ball_radius + BoundingRadius()) {
    return std::nullopt;
  }
  const auto gap_at = [&](float t) { return DistanceTo(Lerp(from, to, t)) - ball_radius - kTouchTolerance; };
  if (gap_at(0) <= 0) return 0;

  // The distance to a convex shape has one valley along a line: find its floor, then the slope's zero.
  float low = 0, high = 1;
  for (int step = 0; step < kSearchSteps && gap_at(high) > 0; ++step) {
    const float third = (high - low) / 3;
    if (gap_at(low + third) < gap_at(high - third)) {
      high -= third;
    } else {
      low += third;
    }
  }
  if (gap_at(high) > 0) return std::nullopt;
  low = 0;
  for (int step = 0; step < kSearchSteps; ++step) {
    const float middle = (low + high) / 2;
    (gap_at(middle) > 0 ? low : high) = middle;
  }
  return high;
}

bool Shape::Touches(const Shape& other) const {
  const auto is_round = [](const Shape& shape) { return shape.half_extents.x == 0 && shape.half_extents.z == 0; };
  if (!is_round(*this)) return is_round(other) && other.Touches(*this);
  const Vec3 axis = rotation * half_extents;
  return other.Sweep(center - axis, center + axis, radius).has_value();
}

}  // namespace tavu
