/*
 * Serves two requests about a player's emblem, whose place is the grade and star held in
 * `profession_info`. Both check that the system is open, then turn that place and the career into
 * an `emblem_config` row through `CurrentStep`. `EmblemUp` pays for the following row and writes
 * its grade and star back, so the next award reads the new row's income.
 */
#include "data/conditions/enum_condition_helper.h"
#include "data/wire/system_unlock.h"
#include "server/core/features.h"
#include "server/features/common/daily_limits.h"
#include "server/features/common/systems.h"

namespace tavu::server {
namespace {

constexpr int kAwardLimit = ENUM_CONDITION_EMBLEM_AWARD_COUNT;

Ref<emblem_config> CurrentStep(Request& request, Player player) {
  const profession_info& mine = player.One<profession_info>();
  const int career = player.Info().career;
  return request.tables.dict_emblem_config.Find([&](const emblem_config& row) {
    return row.career == career && row.grade == mine.emblem_grade && row.star == mine.emblem_star;
  });
}

/// Takes the emblem to its class's next step, for that step's price.
void EmblemUp(Request& request) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_EMBLEM);
  const Ref<emblem_config> current = Require(CurrentStep(request, me), "Your emblem has no rank to rise from.");
  const int career = me.Info().career;
  // Going by id rather than by star lets a step cross from one grade into the next.
  const Ref<emblem_config> next = Require(request.tables.dict_emblem_config.Find([&](const emblem_config& row) {
    return row.career == career && row.id > current->id;
  }),
                                          "Your emblem is at its highest.");
  if (!next->cost.empty()) me.Pay(next->cost);
  profession_info& mine = me.One<profession_info>();
  mine.emblem_grade = next->grade;
  mine.emblem_star = next->star;
}

/// The day's income of the emblem's step, as often a day as the limit allows.
void EmblemAwardGet(Request& request) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_EMBLEM);
  Require(FreeUsesLeft(request, me, kAwardLimit) > 0, "You have collected today's commission.");
  const Ref<emblem_config> current = Require(CurrentStep(request, me), "Your emblem has no rank yet.");
  // Checked before the use is counted, so a step without income doesn't spend the day's use.
  Require(!current->daily_income.empty(), "This rank brings no commission.");
  // Counts the use that `FreeUsesLeft` subtracts: with an allowance of 1, 1 - 0 lets the first
  // request through and 1 - 1 refuses the second.
  me.Give(kAwardLimit, 1);
  me.Give(current->daily_income, "daily_count_income");
}

}  // namespace

void RegisterEmblem(Features& features) {
  features.On("EmblemUp", EmblemUp);
  features.On("EmblemAwardGet", EmblemAwardGet);
}

}  // namespace tavu::server
