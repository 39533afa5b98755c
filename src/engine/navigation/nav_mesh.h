#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace tavu {

/// A convex outline on the ground plane; heights are ignored.
using GroundOutline = std::vector<Vec3>;

/// The walkable part of the ground plane (y = 0): the union of some outlines
/// less the blockers, shrunk by a walker's radius. Game code asks
/// `navigation.h`, which keeps one for the scene.
class NavMesh {
 public:
  using ObstacleId = uint32_t;

  /// How far the mesh stays from edges, blockers and obstacles.
  static constexpr float kClearance = 0.5f;

  /// Throws `std::runtime_error` when the ground is too large to build.
  NavMesh(const std::vector<GroundOutline>& grounds, const std::vector<GroundOutline>& blockers);
  ~NavMesh();

  std::optional<Vec3> NearestPoint(const Vec3& point, float max_distance);

  /// Fills `corners` from start to end. Where the end is out of reach the path
  /// leads as close as it can; false, with no corners, when either point is off
  /// the mesh.
  bool FindPath(const Vec3& start, const Vec3& end, std::vector<Vec3>& corners);

  /// Cuts a round hole until it is removed again.
  ObstacleId AddObstacle(const Vec3& center, float radius);
  void RemoveObstacle(ObstacleId id);

 private:
  struct Data;
  std::unique_ptr<Data> data_;
};

}  // namespace tavu
