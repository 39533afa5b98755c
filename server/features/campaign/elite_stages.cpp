#include "server/core/features.h"

namespace tavu::server {
namespace {

const elite_stage_config& EliteOf(Request& request, const stage_config& stage) {
  return *Require(request.tables.dict_elite_stage_config.Get(stage.id), "That is no elite stage.");
}

void StartEliteBattle(Request& request, const stage_config& stage, const std::string&) {
  Require(request.Me().Meets(EliteOf(request, stage).condition), "That elite stage is not open to you yet.");
}

/// A win clears the stage and pays its loot.
void EndEliteBattle(Request& request, const stage_config& stage, const BattleReport& report) {
  const elite_stage_config& elite = EliteOf(request, stage);
  const Player me = request.Me();
  Require(me.Meets(elite.condition), "That elite stage is not open to you yet.");
  if (!report.won) return;
  elite_stage_info& record = me.FindOrAdd(&elite_stage_info::stage_id, stage.id);
  record.character_id = me.Info().id;
  record.cleared = 1;
  me.Give(elite.loot, "elite_stage");
}

}  // namespace

void RegisterEliteStages(Features& features) {
  features.battles[StageKind::Elite] = {StartEliteBattle, EndEliteBattle};
}

}  // namespace tavu::server
