#pragma once

#include "server/core/features.h"

namespace tavu::server {

/// Whether a system of the unlock table is open to the player: it has no row, or its row's condition holds, as the
/// client's locks decide.
bool SystemOpen(const Request& request, Player player, int system);
/// Refuses the request unless the system is open to the player, whatever the client shows, with the row's locked text.
void RequireSystemOpen(const Request& request, Player player, int system);
/// The row of the level learnt of a personal tech; null until it is learnt.
Ref<tech_level_config> LearntTechLevel(const Request& request, Player player, int tech);
/// The learnt level's `delta_effect` of a personal tech (a percentage for most), 0 until it is learnt.
float TechDelta(const Request& request, Player player, int tech);

}  // namespace tavu::server
