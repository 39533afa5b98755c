#pragma once

#include "server/core/features.h"

namespace tavu::server {

/// The player has finished that guide group, by its steps or by skipping it.
bool GuideDone(Player player, int group);
/// The guide group may have started for the player, as the client's guide decides: the game has it, the guide it
/// follows is done, its condition holds and the player has not skipped every guide.
bool GuideReached(const Request& request, Player player, int group);
/// Takes a guide group's free action, once, if the client says its guide is at it and the group may have started and
/// is not done, or was first recorded by the report just before, which its guide sends as it moves on to the action.
/// Called for each of the group's actions, guided or not, since the first after a report takes what it offered.
bool TakeGuidedGrant(Request& request, Player player, int group, bool asked);
/// The same for a guide's step: its group may have started, and the player's client has reported none of the group's
/// steps from this one on.
bool TakeGuidedStep(Request& request, Player player, int step, bool asked);
/// The same for a step that the guide reports as it moves on, just before the client sends the step's action: its
/// group may have started, the furthest step of the group that the client has reported is this one, and this is the
/// first of the step's actions since that report first reached it. Called for each of the step's actions, guided or
/// not, since the first takes the offer either way.
bool TakeReportedStep(Request& request, Player player, int step, bool asked);

}  // namespace tavu::server
