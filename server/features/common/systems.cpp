#include "server/features/common/systems.h"

namespace tavu::server {

bool SystemOpen(const Request& request, Player player, int system) {
  const Ref<system_unlock_config> row = request.tables.dict_system_unlock_config.Get(system);
  return row && player.Meets(row->condition);
}

void RequireSystemOpen(const Request& request, Player player, int system) {
  Require(SystemOpen(request, player, system), "That isn't open to you yet.");
}

}  // namespace tavu::server
