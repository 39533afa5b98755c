#pragma once

#include "server/core/features.h"

namespace tavu::server {

/// The player has finished that guide group, by its steps or by skipping it.
bool GuideDone(Player player, int group);
/// The guide group may have started for the player, as the client's guide decides: the game has it, the guide it
/// follows is done, its condition holds and the player has not skipped every guide.
bool GuideReached(const Request& request, Player player, int group);

}  // namespace tavu::server
