/*
 * Cuts a map into square nodes and finds the one at a position. OfMap takes the map's grid or
 * makes one, CreateGrid probes the colliders at each node, and GetNodeFromPosition turns a
 * position into an index. The last two must agree on the layout: all nodes along z for one x, then
 * those for the next.
 */
#include "game/modes/stages/path_grid.h"

#include "engine/core/reflect.h"
#include "engine/physics/physics.h"
#include "engine/scene/singleton.h"

namespace tavu {
namespace {

// Spreads the extent over indices 0 to count - 1 and holds positions outside at the edge. With
// extent 120 and 60 nodes, 30 gives 0.75 * 59 = 44.25, so 44, and 500 gives 59.
int NodeIndex(float coordinate, float extent, int count) {
  return RoundToInt(Clamp01((coordinate + extent / 2) / extent) * static_cast<float>(count - 1));
}

}  // namespace

TAVU_REFLECT(PathGrid, Component, gridSize, nodeRadius, walkableMask, unwalkableMask);

PathGrid& PathGrid::Instance() { return Singleton<PathGrid>::FindOrCreate("PathGrid"); }

Handle<PathGrid> PathGrid::OfMap() {
  if (const Handle<SceneObject> tagged = World::FindWithTag("Grid")) return tagged->GetComponent<PathGrid>();
  // Set up while inactive, so that it is built only once.
  const Handle<SceneObject> object = SceneObject::Create("PathGrid");
  object->SetActive(false);
  const Handle<PathGrid> grid = object->AddComponent<PathGrid>();
  grid->nodeRadius = 0.5f;
  grid->gridSize = {400, 400};
  grid->walkableMask = {Layers::Mask(Layers::Find("Walkable"))};
  grid->unwalkableMask = {Layers::Mask(Layers::Find("Unwalkable"))};
  object->SetActive(true);
  return grid;
}

// After a change of gridSize or nodeRadius a forced build is needed, since lookups combine
// gridSize with the counts worked out here. It invalidates the node pointers handed out before.
void PathGrid::CreateGrid(bool forceCreate) {
  if (!grid_.empty() && !forceCreate) return;
  const float nodeDiameter = 2 * nodeRadius;
  gridSizeX_ = RoundToInt(gridSize.x / nodeDiameter);
  gridSizeY_ = RoundToInt(gridSize.y / nodeDiameter);
  const Vec3 corner = GetTransform().Position() - Vec3{gridSize.x / 2, 0, gridSize.y / 2};
  const auto along = [&](int index) { return static_cast<float>(index) * nodeDiameter + nodeRadius; };

  grid_.clear();
  for (int x = 0; x < gridSizeX_; ++x) {
    for (int y = 0; y < gridSizeY_; ++y) {
      const Vec3 center = corner + Vec3{along(x), 0, along(y)};
      // Obstacles are sought in the full radius but ground only in half of it, so a node that
      // touches an obstacle is blocked even with ground at its centre.
      const bool walkable = !Physics::CheckSphere(center, nodeRadius, unwalkableMask.bits) &&
                            Physics::CheckSphere(center, nodeRadius * 0.5f, walkableMask.bits);
      grid_.push_back({walkable, center});
    }
  }
}

const PathNode* PathGrid::GetNodeFromPosition(Vec3 position) const {
  if (grid_.empty()) return nullptr;
  return &grid_[NodeIndex(position.x, gridSize.x, gridSizeX_) * gridSizeY_ +
                NodeIndex(position.z, gridSize.y, gridSizeY_)];
}

}  // namespace tavu
