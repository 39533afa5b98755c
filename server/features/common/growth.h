#pragma once

#include "server/core/features.h"

namespace tavu::server {

// What the growth operations (character/growth.cpp) give other groups' operations.

/// Begins the player's life of that rebirth at that level: the career's first profession, no experience, the pets out
/// of the slots that the level doesn't open, and each feature's records of a life started over.
void BeginLife(Request& request, Player player, int reborn, int level);

}  // namespace tavu::server
