#pragma once

#include "engine/core/ref.h"

namespace tavu {

struct constellation_config;
struct constellation_star_config;

namespace UIFeatureConstellation {

Ref<constellation_config> GetConstellationConfigByConstellationId(int id);
Ref<constellation_star_config> GetConstellationStarConfigByConstellationIdAndStarId(int constellationId, int starId);

}  // namespace UIFeatureConstellation
}  // namespace tavu
