#pragma once

#include "server/core/features.h"

namespace tavu::server {

// What the equipment's operations (equipment/equipment.cpp) give other groups' operations.

/// The slots a character wears equipment in.
inline constexpr int kParts = 7;
/// The rarities of `equip_config::rare`, as the pieces' frames show them.
inline constexpr int kWhite = 1, kBlue = 3, kPurple = 4, kOrange = 5, kMythic = 6;

/// The id of the highest piece of that part and rarity that the player can wear; part 0 is any of the seven.
int EquipmentFor(Request& request, Player player, int part, int rare);
/// A piece of no career is anybody's.
bool IsForCareer(const equip_config& row, Player player);
/// Rolls a piece's extra stats, as `item_info::item_arg` holds them.
std::string RollAttributes(const equip_config& row);

/// Refuses the request if the player has no such slot.
equipslot_info& SlotOf(Player player, int part);
/// Gives the player a full set of that rarity for its level, and puts it on.
void Outfit(Request& request, Player player, int rare);

}  // namespace tavu::server
