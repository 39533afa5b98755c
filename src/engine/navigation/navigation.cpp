/*
 * Keeps one `NavMesh` in step with the enabled area and obstacle components and passes queries on
 * to it. Enabling or disabling an area only marks the mesh stale; the next query or `Version` call
 * goes through `CurrentMesh`, which rebuilds a stale mesh and then updates the holes. Obstacles
 * set no flag, since their holes are compared with the components on every such call. The state is
 * one static without a lock, so calls must not overlap between threads.
 */
#include "engine/navigation/navigation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/scene/component_set.h"

namespace tavu {
namespace {

constexpr int kEllipseCorners = 24;
/// An obstacle's hole is cut anew once it is this far out.
constexpr float kObstacleTolerance = 0.1f;

struct Hole {
  Handle<NavObstacle> obstacle;
  Vec3 center;
  float radius;
  NavMesh::ObstacleId id;
};

/// The mesh catches up with the components only when it is asked, so a scene's load builds it once.
struct SceneMesh {
  std::unique_ptr<NavMesh> mesh;
  std::vector<Hole> holes;
  bool stale = true;
  /// Counts every rebuild and every hole cut or filled, so a query's answer can be kept until it moves.
  uint64_t version = 0;
};

SceneMesh& TheSceneMesh() {
  static SceneMesh scene;
  return scene;
}

// The larger of the two level scales keeps the hole round: a radius of 0.5 at scale (2, 1, 3)
// gives 1.5.
float WorldRadius(const NavObstacle& obstacle) {
  const Vec3 scale = glm::abs(obstacle.GetTransform().WorldScale());
  return obstacle.radius * std::max(scale.x, scale.z);
}

bool IsCurrent(const Hole& hole) {
  return hole.obstacle && hole.obstacle->IsActiveAndEnabled() &&
         Distance(hole.center, hole.obstacle->GetTransform().Position()) <= kObstacleTolerance &&
         std::abs(hole.radius - WorldRadius(*hole.obstacle)) <= kObstacleTolerance;
}

void Rebuild(SceneMesh& scene) {
  // The old holes go with the old mesh, and `UpdateHoles` cuts them all anew. `stale` is cleared
  // before the build, so a build that fails leaves no mesh and isn't tried again until an area is
  // enabled or disabled.
  scene = {.mesh = nullptr, .holes = {}, .stale = false, .version = scene.version + 1};
  std::vector<GroundOutline> grounds, blockers;
  for (const Handle<NavArea>& area : ComponentSet<NavArea>::All()) {
    (area.As<NavGround>() ? grounds : blockers).push_back(area->WorldOutline());
  }
  if (!grounds.empty()) Guarded("Navigation", [&] { scene.mesh = std::make_unique<NavMesh>(grounds, blockers); });
}

void UpdateHoles(SceneMesh& scene) {
  // Outdated holes go first: an obstacle that moved then has no entry left, and the loop below
  // cuts its hole at the new place.
  std::erase_if(scene.holes, [&](const Hole& hole) {
    if (IsCurrent(hole)) return false;
    scene.mesh->RemoveObstacle(hole.id);
    ++scene.version;
    return true;
  });
  for (const Handle<NavObstacle>& obstacle : ComponentSet<NavObstacle>::All()) {
    if (std::ranges::count(scene.holes, obstacle, &Hole::obstacle) > 0) continue;
    const Vec3 center = obstacle->GetTransform().Position();
    const float radius = WorldRadius(*obstacle);
    scene.holes.push_back({obstacle, center, radius, scene.mesh->AddObstacle(center, radius)});
    ++scene.version;
  }
}

NavMesh* CurrentMesh() {
  SceneMesh& scene = TheSceneMesh();
  if (scene.stale) Rebuild(scene);
  if (scene.mesh) UpdateHoles(scene);
  return scene.mesh.get();
}

}  // namespace

TAVU_REFLECT(NavArea, Component, outline, size);
TAVU_REFLECT(NavGround, NavArea);
TAVU_REFLECT(NavBlocker, NavArea);
TAVU_REFLECT(NavObstacle, Component, radius);

std::optional<Vec3> Navigation::NearestPoint(Vec3 point, float max_distance) {
  NavMesh* mesh = CurrentMesh();
  return mesh ? mesh->NearestPoint(point, max_distance) : std::nullopt;
}

uint64_t Navigation::Version() {
  CurrentMesh();
  return TheSceneMesh().version;
}

bool Navigation::FindPath(Vec3 start, Vec3 end, std::vector<Vec3>& corners) {
  // Needed here as well, because without a mesh the inner `FindPath` doesn't run.
  corners.clear();
  NavMesh* mesh = CurrentMesh();
  return mesh && mesh->FindPath(start, end, corners);
}

std::vector<Vec3> NavArea::WorldOutline() const {
  std::vector<Vec3> corners;
  const auto add = [&](float x, float z) {
    // `x` and `z` go from -1 to 1, so with a size of (4, 2) the corner (1, 1) lies at (2, 0, 1)
    // before the transform.
    corners.push_back(GetTransform().TransformPoint({x * size.x * 0.5f, 0, z * size.y * 0.5f}));
  };
  if (outline == Outline::Rectangle) {
    for (const Vec2& corner : {Vec2(-1, -1), Vec2(-1, 1), Vec2(1, 1), Vec2(1, -1)}) add(corner.x, corner.y);
  } else {
    // A corner every 15 degrees, on the ellipse itself, so the polygon lies slightly inside the
    // true curve.
    constexpr float kTurn = 2 * kPi / kEllipseCorners;
    for (int i = 0; i < kEllipseCorners; ++i) add(std::sin(i * kTurn), std::cos(i * kTurn));
  }
  return corners;
}

void NavArea::OnEnabled() {
  ComponentSet<NavArea>::Add(*this);
  TheSceneMesh().stale = true;
}

void NavArea::OnDisabled() {
  ComponentSet<NavArea>::Remove(*this);
  TheSceneMesh().stale = true;
}

void NavObstacle::OnEnabled() { ComponentSet<NavObstacle>::Add(*this); }

void NavObstacle::OnDisabled() { ComponentSet<NavObstacle>::Remove(*this); }

void RegisterNavigation() { RegisterTypes<NavGround, NavBlocker, NavObstacle>(); }

}  // namespace tavu
