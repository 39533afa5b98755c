#include "data/wire/system_unlock.h"
#include "server/core/features.h"
#include "server/features/common/systems.h"

namespace tavu::server {
namespace {

/// Lights the next star: of the constellation after the last complete one, once its trial is passed, for the star's
/// cost. The guide's flag is not taken at its word: every star is paid for.
void ConstellationActive(Request& request, int /*is_guide*/) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_CONSTELLATION);
  constellation_info& progress = me.One<constellation_info>();
  const int next = progress.current_constellation + 1;
  const Ref<constellation_config> constellation =
      Require(request.tables.dict_constellation_config.Get(next), "Every constellation shines already.");
  Require(me.Meets(constellation->condition), "This constellation's trial isn't passed yet.");
  const Ref<constellation_star_config> star =
      Require(request.tables.dict_constellation_star_config.Find([&](const constellation_star_config& row) {
        return row.constellation_id == next && row.star_id == progress.current_star + 1;
      }),
              "This constellation has no such star.");
  me.Pay(star->cost);
  if (++progress.current_star >= constellation->total_star) {
    progress.current_constellation = next;
    progress.current_star = 0;
  }
}

}  // namespace

void RegisterConstellations(Features& features) { features.On("ConstellationActive", ConstellationActive); }

}  // namespace tavu::server
