#pragma once

#include "server/core/features.h"

namespace tavu::server {

/// Sweeps a cleared layer of the tower, with the day's free sweeps first and then sweep tickets.
void SweepSkyTowerLayer(Request& request, const stage_config& stage, int times);

}  // namespace tavu::server
