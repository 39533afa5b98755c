#pragma once

#include "server/core/features.h"

namespace tavu::server {

// What the pets' operations (pet/pets.cpp) give other groups' operations.

/// A pet's universal piece is this plus its rarity.
inline constexpr int kUniversalPiece = 391000;

/// A pet at its first level and star. Refuses an unknown one, and one that the player has.
pet_info& AddPet(Request& request, Player player, int pet_id);

}  // namespace tavu::server
