#include "game/rules/bag/constellations.h"

#include "data/prototype_storage.h"

namespace tavu::UIFeatureConstellation {

Ref<constellation_config> GetConstellationConfigByConstellationId(int id) {
  return PrototypeStorage::Instance().dict_constellation_config.Get(id);
}

Ref<constellation_star_config> GetConstellationStarConfigByConstellationIdAndStarId(int constellationId, int starId) {
  return PrototypeStorage::Instance().dict_constellation_star_config.Find([&](const constellation_star_config& row) {
    return row.constellation_id == constellationId && row.star_id == starId;
  });
}

}  // namespace tavu::UIFeatureConstellation
