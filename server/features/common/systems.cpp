#include "server/features/common/systems.h"

namespace tavu::server {

bool SystemOpen(const Request& request, Player player, int system) {
  const Ref<system_unlock_config> row = request.tables.dict_system_unlock_config.Get(system);
  return row && player.Meets(row->condition);
}

void RequireSystemOpen(const Request& request, Player player, int system) {
  Require(SystemOpen(request, player, system), "That isn't open to you yet.");
}

float TechDelta(const Request& request, Player player, int tech) {
  const Ref<tech_info> learnt = player.Rows<tech_info>().Find(&tech_info::tech_id, tech);
  if (!learnt) return 0;
  const Ref<tech_level_config> row = request.tables.dict_tech_level_config.Find(
      [&](const tech_level_config& level) { return level.tech_id == tech && level.level == learnt->level; });
  return row ? row->delta_effect : 0;
}

}  // namespace tavu::server
