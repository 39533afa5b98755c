#pragma once

#include <array>
#include <vector>

#include "engine/core/ref.h"

namespace tavu {

class Item;

namespace UIFeaturePlunder {

/// The kinds of room whose taken loot the run keeps: the chests, the loot room and the monster rooms.
inline constexpr std::array<int, 13> can_looted_type_list{11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};

/// What the run has earned: the loot of the rooms taken and not robbed, and the raids' spoils, one item an id.
std::vector<Ref<Item>> GetMazaAwardItems();
/// The spoils of the player's raids since the run began that the player hasn't read, by the stars won.
std::vector<Ref<Item>> GetPlunderAwardItems();
/// What raiders took from the player's camps.
std::vector<Ref<Item>> GetPlunderedAwardItems();

}  // namespace UIFeaturePlunder
}  // namespace tavu
