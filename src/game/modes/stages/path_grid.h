#pragma once

#include <vector>

#include "engine/render/layer_mask.h"
#include "engine/scene/component.h"

namespace tavu {

struct PathNode {
  bool walkable = false;
  Vec3 worldPosition{0, 0, 0};
};

/// Covers a map with square nodes, each walkable or not by the colliders at it. Movement itself uses the navigation
/// mesh.
class PathGrid final : public Component {
  TAVU_REFLECTED(PathGrid);

  static PathGrid& Instance();
  /// That of the object tagged "Grid", or else a new, fine one.
  static Handle<PathGrid> OfMap();

  /// Unless forced, it keeps the nodes that it has.
  void CreateGrid(bool forceCreate);
  /// The nearest node, taking the grid to be centred on the origin; null if it has none.
  const PathNode* GetNodeFromPosition(Vec3 position) const;

  Vec2 gridSize{120, 120};
  float nodeRadius = 1;
  LayerMask walkableMask{0};
  LayerMask unwalkableMask{0};

 private:
  void OnCreated() override { CreateGrid(false); }

  std::vector<PathNode> grid_;
  int gridSizeX_ = 0;
  int gridSizeY_ = 0;
};

}  // namespace tavu
