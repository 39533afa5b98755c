#include <algorithm>

#include "data/conditions/enum_condition_helper.h"
#include "engine/core/text.h"
#include "server/core/features.h"
#include "server/features/campaign/campaign.h"

namespace tavu::server {
namespace {

/// A raid reports its damage as the result and its progress, 0 to 1, as text. The best damage of each stage is kept,
/// and the stage's gold is paid by the progress made.
void EndGuildRaid(Request& request, const stage_config& stage, const std::string& progress_text, int damage) {
  const std::optional<float> progress = TryParseFloat(progress_text);
  Require(progress && *progress >= 0 && *progress <= 1 && damage >= 0, "That is no raid result.");
  const Player me = request.Me();
  guild_member_stage_info& result = me.FindOrAdd(&guild_member_stage_info::stage_id, stage.id);
  result.guild_id = me.Info().guild_id;
  result.max_damage = std::max(result.max_damage, damage);
  result.last_refresh_time = request.now.ToString();
  me.Give(ENUM_CONDITION_GOLD, static_cast<int>(static_cast<float>(stage.gold) * *progress), "guild_stage_win");
  if (*progress >= 1) me.Give(ENUM_CONDITION_EXP, stage.exp, "guild_stage_win");
}

void StartMelting(Request& request, const stage_config& stage, const std::string&) {
  const auto vault = Require(request.tables.dict_melting_stage_config.Get(stage.id), "That vault is closed.");
  Require(vault->condition.empty() || request.Me().Meets(vault->condition), "That vault is not open to you yet.");
}

void EndMelting(Request& request, const stage_config& stage, const BattleReport& report) {
  if (!report.won) return;
  const auto vault = Require(request.tables.dict_melting_stage_config.Get(stage.id), "That vault is closed.");
  request.Me().Give(vault->loot, "melting_stage_income");
}

}  // namespace

void RegisterDungeons(Features& features) {
  features.battles[StageKind::GuildRaid].end = [](Request& request, const stage_config& stage,
                                                  const BattleReport& report) {
    EndGuildRaid(request, stage, report.extra_result, report.result);
  };
  features.battles[StageKind::Melting] = {StartMelting, EndMelting};
}

}  // namespace tavu::server
