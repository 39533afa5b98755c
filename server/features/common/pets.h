#pragma once

#include "server/core/features.h"

namespace tavu::server {

// What the pets' operations (pet/pets.cpp) give other groups' operations.

/// A pet at its first level and star. Refuses an unknown one, and one that the player has.
pet_info& AddPet(Request& request, Player player, int pet_id);
/// Gives what an egg rolled, listed under `source`. A card that holds a whole pet hatches at once when the player has
/// no pet of its kind: the pet joins and the card is used up. A card of a kind already there would be of no use, so it
/// comes as the kind's shards, as many as make the pet, and so do the kind's cards still held from before. A kind
/// without shards keeps its card; any other item is given as it is.
void GiveFromEgg(Request& request, Player player, int item_id, int amount, IncomeSource source);
/// Whether the player has a pet of the kind of their own: one a friend lends is still the friend's, as the client
/// counts it, and may stand beside the player's own of its kind.
bool OwnsKind(Player player, int pet_id);
/// The player's own pet of that kind, not one lent by a friend; refuses without one.
pet_info& OwnPet(Player player, int pet_id);
/// The player's own pets leave the slots that the character's level no longer opens, as after a rebirth, for the
/// storage: a slot that shows its lock carries nothing, and the pet may go into a slot that is open.
void LeaveClosedSlots(const Request& request, Player player);

}  // namespace tavu::server
