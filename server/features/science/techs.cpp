// Techs: unlocked, then raised a level at a time, each step for its price once its condition holds.
#include "data/wire/system_unlock.h"
#include "server/core/features.h"
#include "server/features/common/systems.h"

namespace tavu::server {
namespace {

void TechLevelUp(Request& request, int tech_id) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_TECH);
  Require(request.tables.dict_tech_config.Get(tech_id) != nullptr, "There is no such tech.");
  const Ref<tech_info> learnt = me.Rows<tech_info>().Find(&tech_info::tech_id, tech_id);
  // A tech without a record counts as level 0, so its first step looks for the row of level 1. The
  // condition and price stand on the row of the level being reached: going from 4 to 5 uses row 5.
  const int level = learnt ? learnt->level + 1 : 1;
  const Ref<tech_level_config> next = request.tables.dict_tech_level_config.Find(
      [&](const tech_level_config& row) { return row.tech_id == tech_id && row.level == level; });
  Require(next != nullptr, "This tech is at its highest level.");
  Require(me.Meets(next->condition), "You can't raise this tech yet.");
  me.Pay(next->cost);
  // The hooks run while the old level is still stored; after the next line they would find the new
  // one.
  for (const Features::PlayerHook& hook : request.features.before_rates_change) hook(request, me);
  me.FindOrAdd(&tech_info::tech_id, tech_id).level = level;
}

}  // namespace

void RegisterTechs(Features& features) { features.On("TechLevelUp", TechLevelUp); }

}  // namespace tavu::server
