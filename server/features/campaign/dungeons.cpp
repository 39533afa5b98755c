#include <algorithm>

#include "data/conditions/enum_condition_helper.h"
#include "data/wire/system_unlock.h"
#include "engine/core/text.h"
#include "server/core/features.h"
#include "server/features/campaign/campaign.h"
#include "server/features/common/daily_limits.h"
#include "server/features/common/systems.h"

namespace tavu::server {
namespace {

constexpr std::string_view kVaultSource = "melting_stage_income";

/// A vault open to the player, with a use left today for each of `times` runs.
const melting_stage_config& OpenVault(Request& request, Player me, const stage_config& stage, int times) {
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MELTING_STAGE);
  const auto vault = Require(request.tables.dict_melting_stage_config.Get(stage.id), "That vault is closed.");
  Require(vault->condition.empty() || me.Meets(vault->condition), "That vault is not open to you yet.");
  Require(FreeUsesLeft(request, me, ENUM_CONDITION_MELTING_STAGE_COUNT) >= times, "No vault runs are left today.");
  return *vault;
}

void StartMelting(Request& request, const stage_config& stage, const std::string&) {
  OpenVault(request, request.Me(), stage, 1);
}

/// Each fight takes one of the day's uses as it ends, once for its start; a win pays the vault's loot and clears it for
/// sweeping.
void EndMelting(Request& request, const stage_config& stage, const BattleReport& report) {
  const Player me = request.Me();
  const melting_stage_config& vault = OpenVault(request, me, stage, 1);
  me.Give(ENUM_CONDITION_MELTING_STAGE_COUNT, 1);
  if (!report.won) return;
  me.Give(vault.loot, kVaultSource);
  int& progress = me.One<character_statistic_info>().melting_stage_progress;
  progress = std::max(progress, vault.id);
}

}  // namespace

void SweepVault(Request& request, const stage_config& stage, int times) {
  const Player me = request.Me();
  const melting_stage_config& vault = OpenVault(request, me, stage, times);
  Require(me.One<character_statistic_info>().melting_stage_progress >= vault.id,
          "Clear the vault before you sweep it.");
  me.Give(ENUM_CONDITION_MELTING_STAGE_COUNT, times);
  for (int sweep = 0; sweep < times; ++sweep) me.Give(vault.loot, kVaultSource);
}

void RegisterDungeons(Features& features) {
  features.battles[StageKind::Melting] = {.start = StartMelting, .end = EndMelting, .ends_follow_start = true};
}

}  // namespace tavu::server
