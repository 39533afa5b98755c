#include "engine/core/text.h"
#include "server/core/features.h"

namespace tavu::server {
namespace {

/// A won hunt names the quest's slot, whose quest must be one on this stage. Its award is taken from the quest panel.
void EndQuestBattle(Request& request, const stage_config& stage, const BattleReport& report) {
  if (!report.won) return;
  const Player me = request.Me();
  const std::optional<int> slot = TryParseInt(report.extra_result);
  const Ref<adventure_quest_info> quest =
      slot ? me.Rows<adventure_quest_info>().Find(&adventure_quest_info::slot, *slot) : nullptr;
  Require(quest != nullptr, "There is no quest in that slot.");
  const Ref<adventure_quest_config> config = request.tables.dict_adventure_quest_config.Get(quest->adventure_quest_id);
  Require(config && TryParseInt(config->stage) == stage.id, "That quest is not on this stage.");
  ++me.One<character_daily_info>().adventure_quest_count;
}

}  // namespace

void RegisterAdventureQuests(Features& features) { features.battles[StageKind::AdventurerQuest].end = EndQuestBattle; }

}  // namespace tavu::server
