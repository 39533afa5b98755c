/*
 * Advances a character through the professions of its career, then through rebirths that start the
 * professions over. `ProfessionChange` moves one step within the current rebirth, and `Reborn`
 * accepts only a character with no further step there. `BeginLife` does the actual reset and then
 * runs the `on_reborn` hooks.
 */
#include "server/features/common/growth.h"
#include "data/wire/system_unlock.h"
#include "server/core/features.h"
#include "server/features/common/characters.h"
#include "server/features/common/pets.h"
#include "server/features/common/systems.h"

namespace tavu::server {
namespace {

/// 1 for a career's base profession.
int StepOf(int profession) { return profession % kProfessionsPerCareer; }

// Rows are kept per rebirth, so null can also mean that the profession isn't offered in this one;
// `Reborn` relies on that.
Ref<profession_config> ProfessionRow(Request& request, int profession, int reborn) {
  return request.tables.dict_profession_config.Find(
      [&](const profession_config& row) { return row.profession_id == profession && row.reborn == reborn; });
}

void ProfessionChange(Request& request, int profession) {
  RequireSystemOpen(request, request.Me(), ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_CHANGE_PROFESSION);
  character_info& me = request.Me().Info();
  const Ref<profession_config> row =
      Require(ProfessionRow(request, profession, me.reborn), "There is no such profession.");
  // With 100 professions per career, 201 may become 202, as step 2 is 1 + 1; 302 has the right
  // step but fails on career.
  Require(row->career == me.career && StepOf(profession) == StepOf(me.profession) + 1,
          "That isn't your next profession.");
  Require(me.level >= row->minlevel && request.Me().Meets(row->condition), "You aren't ready to advance yet.");
  me.profession = profession;
}

void Reborn(Request& request, int reborn) {
  RequireSystemOpen(request, request.Me(), ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_REBORN);
  character_info& me = request.Me().Info();
  Require(reborn == me.reborn + 1, "That isn't your next rebirth.");
  // Looked up by the rebirth being left: going from 0 to 1 uses row 0's condition and award.
  const Ref<reborn_config> row = request.tables.dict_reborn_config.Find(&reborn_config::reborn, me.reborn);
  // The last row only holds the final level cap.
  Require(row && !row->condition.empty(), "There is no rebirth beyond this one.");
  Require(!ProfessionRow(request, me.profession + 1, me.reborn), "First take every profession of this rebirth.");
  Require(request.Me().Meets(row->condition), "You aren't ready to be reborn yet.");
  BeginLife(request, request.Me(), reborn, 1);
  // Given after the reset, which would wipe any experience handed out before it.
  if (!row->reborn_award.empty()) request.Me().Give(row->reborn_award);
}

}  // namespace

void BeginLife(Request& request, Player player, int reborn, int level) {
  character_info& info = player.Info();
  info.reborn = reborn;
  info.profession = info.career * kProfessionsPerCareer + 1;
  info.exp = 0;
  player.SetLevel(level);
  LeaveClosedSlots(request, player);
  // The hooks run last, so they see the new rebirth, profession and level.
  for (const Features::PlayerHook& hook : request.features.on_reborn) hook(request, player);
}

void RegisterGrowth(Features& features) {
  features.On("ProfessionChange", ProfessionChange);
  features.On("Reborn", Reborn);
}

}  // namespace tavu::server
