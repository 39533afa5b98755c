#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace tavu {

/// Queries over the one navigation mesh, which follows the active `NavGround`,
/// `NavBlocker` and `NavObstacle` components. All its points lie at height 0.
namespace Navigation {

std::optional<Vec3> NearestPoint(Vec3 point, float max_distance);
/// Catches the mesh up with its components, as any query does, and returns a number that changes whenever that
/// changes what a query answers.
uint64_t Version();
/// Fills `corners` from start to end, or to as near an unreachable end as it
/// gets. False, with no corners, when either point is off the mesh.
bool FindPath(Vec3 start, Vec3 end, std::vector<Vec3>& corners);

}  // namespace Navigation

/// A patch of the ground plane that shapes the mesh. It is read once after it
/// is enabled, so it must not move.
class NavArea : public Component {
  TAVU_REFLECTED(NavArea);
  TAVU_NESTED_ENUM(Outline, Rectangle, Ellipse);

  Outline outline = Outline::Rectangle;
  /// Along the object's x and z.
  Vec2 size{1, 1};

  std::vector<Vec3> WorldOutline() const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

/// Walkable. Patches that overlap join up.
class NavGround : public NavArea {
  TAVU_REFLECTED(NavGround);
};

/// Never walkable.
class NavBlocker : public NavArea {
  TAVU_REFLECTED(NavBlocker);
};

/// A round hole in the mesh while it is active and enabled. It may move, and
/// scales with its object.
class NavObstacle : public Component {
  TAVU_REFLECTED(NavObstacle);

  float radius = 0.5f;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

void RegisterNavigation();

}  // namespace tavu
