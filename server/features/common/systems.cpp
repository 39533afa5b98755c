#include "server/features/common/systems.h"

namespace tavu::server {

bool SystemOpen(const Request& request, Player player, int system) {
  // The client's locks count a system that has no row as open, and so offer it; so does the server.
  const Ref<system_unlock_config> row = request.tables.dict_system_unlock_config.Get(system);
  return !row || player.Meets(row->condition);
}

void RequireSystemOpen(const Request& request, Player player, int system) {
  if (SystemOpen(request, player, system)) return;
  // The refusal says what the lock on the client's button says.
  const std::string& text = request.tables.dict_system_unlock_config.Get(system)->locked_text;
  throw Refusal(text.empty() ? std::string_view("That isn't open to you yet.") : std::string_view(text));
}

Ref<tech_level_config> LearntTechLevel(const Request& request, Player player, int tech) {
  const Ref<tech_info> learnt = player.Rows<tech_info>().Find(&tech_info::tech_id, tech);
  if (!learnt) return nullptr;
  return request.tables.dict_tech_level_config.Find(
      [&](const tech_level_config& level) { return level.tech_id == tech && level.level == learnt->level; });
}

float TechDelta(const Request& request, Player player, int tech) {
  const Ref<tech_level_config> row = LearntTechLevel(request, player, tech);
  return row ? row->delta_effect : 0;
}

}  // namespace tavu::server
