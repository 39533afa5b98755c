#pragma once

#include <algorithm>

#include "engine/core/math.h"

namespace tavu::gui {

/// An upright rectangle from its lower left to its upper right corner.
struct Rect {
  Vec2 min{0, 0};
  Vec2 max{0, 0};

  float Width() const { return max.x - min.x; }
  float Height() const { return max.y - min.y; }
  Vec2 Size() const { return max - min; }
  Vec2 Center() const { return At({0.5f, 0.5f}); }
  /// The point at these fractions of its size.
  Vec2 At(Vec2 fraction) const { return {min.x + Width() * fraction.x, min.y + Height() * fraction.y}; }
  bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }
  bool Contains(Vec2 point) const { return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y; }
  Rect Intersection(const Rect& other) const {
    return {{std::max(min.x, other.min.x), std::max(min.y, other.min.y)},
            {std::min(max.x, other.max.x), std::min(max.y, other.max.y)}};
  }
  bool operator==(const Rect&) const = default;
};

/// Distances inwards from the four sides.
struct Edges {
  float top = 0, right = 0, bottom = 0, left = 0;
};

}  // namespace tavu::gui
