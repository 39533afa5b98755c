#pragma once

#include "server/core/features.h"

namespace tavu::server {

// What the maze's operations (maze/maze.cpp) give other groups' operations.

/// Refuses the purchase of a good of a maze shop room unless the player stands in that room of an open maze.
void RequireMazeGoodInReach(Request& request, Player player, const market_info& good);

}  // namespace tavu::server
