#pragma once

#include <string>

#include "server/core/features.h"
#include "server/features/common/pets.h"

namespace tavu::server {

/// Below the level that the character's level or rebirth allows, or short of filling its bar there.
bool CanGrow(const Request& request, Player player, const pet_info& pet);
/// Adds experience and the levels it makes, up to that cap.
void Grow(const Request& request, Player player, pet_info& pet, int exp);
/// Adds to what a rebirth gives back: an id-and-number list of the food and pieces spent on the pet.
void Spent(std::string& list, int id, int num);
/// Fills what a star step opens: the kind's potential in a potential slot, a drawn trait in a treasure-hunt slot.
void OpenSlots(Request& request, pet_info& pet, const pet_star_upgrade_config& step);

}  // namespace tavu::server
