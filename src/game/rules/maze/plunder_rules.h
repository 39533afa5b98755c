#pragma once

#include <string_view>
#include <vector>
#include "engine/core/ref.h"

namespace tavu {

class Item;
struct maze_map_config;
struct rob_target_info;

namespace UIFeaturePlunder {

inline constexpr int DefensiveMaxUnit = 7;

/// An item for each pair that names one and has an amount, with that as its stack.
std::vector<Ref<Item>> GetItemsByIdAndNumString(std::string_view loot);
/// That of the player's current floor; may be empty.
Ref<maze_map_config> GetMazeMapConfig();
/// The raid on the room that the player is in, found by the room; may be empty.
Ref<rob_target_info> GetCurrentRoomRobTargetInfo();
/// The maze's defence has room for the character or a pet that isn't in it.
bool CheckHaveEmptyDefensiveUnit();

}  // namespace UIFeaturePlunder
}  // namespace tavu
