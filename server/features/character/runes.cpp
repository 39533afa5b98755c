#include "data/wire/item_ids.h"
#include "data/wire/system_unlock.h"
#include "server/core/features.h"
#include "server/features/common/systems.h"

namespace tavu::server {
namespace {

// Fitting a rune opens with the runes, the rune book's unlocks, levels and refunds with the book.
constexpr int kPercent = 100;

Ref<rune_config> RuneRow(Request& request, int rune_id) {
  return Require(request.tables.dict_rune_config.Get(rune_id), "There is no such rune.", ErrorCode::BadRequest);
}

Ref<skill_info> LearntSkill(Player player, int skill_id) {
  const Ref<skill_info> skill = player.Rows<skill_info>().Find(&skill_info::skill_id, skill_id);
  return Require(skill && skill->skill_level > 0 ? skill : nullptr, "Learn that skill first.");
}

Ref<rune_info> UnlockedRune(Player player, int rune_id) {
  return Require(player.Rows<rune_info>().Find(&rune_info::rune_id, rune_id), "Unlock that rune first.");
}

int RuneMoney(const Request& request) {
  const Ref<skill_setting>& setting = request.tables.s_skill_setting;
  return Require(setting, "Runes can't be raised here.", ErrorCode::Internal)->rune_money;
}

/// A skill wearing the rune shows the rune's level.
void FollowLevel(Player player, const rune_info& rune) {
  for (const Ref<skill_info>& skill : player.Rows<skill_info>()) {
    if (skill->rune_id == rune.rune_id) skill->rune_level = rune.level;
    if (skill->pvp_rune_id == rune.rune_id) skill->pvp_rune_level = rune.level;
  }
}

/// Teaches a rune of a learnt skill for every item of its cost.
void RuneUnlock(Request& request, int rune_id) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_RUNE_BOOK);
  const Ref<rune_config> row = RuneRow(request, rune_id);
  LearntSkill(me, row->skillid);
  Require(!me.Rows<rune_info>().Find(&rune_info::rune_id, rune_id), "You know that rune already.");
  if (!row->cost.empty()) me.Pay(row->cost);
  rune_info& rune = me.Add<rune_info>();
  rune.rune_id = rune_id;
  rune.level = 1;
  rune.total_cost = 0;
}

/// One step up: its row's rune money and scrolls, and its condition, if it has one.
void RuneLevelUp(Request& request, int rune_id) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_RUNE_BOOK);
  const Ref<rune_info> rune = UnlockedRune(me, rune_id);
  const Ref<rune_levelup_config> next =
      Require(request.tables.dict_rune_levelup_config.Get(rune->level + 1), "That rune is at its highest.");
  Require(next->condition.empty() || me.Meets(next->condition), "You can't raise that rune yet.");
  if (next->rune_money_cost > 0) me.Pay(RuneMoney(request), next->rune_money_cost);
  if (next->scroll_cost > 0) me.Pay(kRuneScrollBase + rune_id, next->scroll_cost);
  if (!next->cost.empty()) me.Pay(next->cost);
  rune->level = next->id;
  rune->total_cost += std::max(next->rune_money_cost, 0);
  FollowLevel(me, *rune);
}

/// Back to its first level, for the setting's share of the rune money spent on it. Scrolls aren't given back.
void RuneRecycle(Request& request, int rune_id) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_RUNE_BOOK);
  const Ref<rune_info> rune = UnlockedRune(me, rune_id);
  Require(rune->total_cost > 0, "Nothing has been spent on that rune yet.");
  const Ref<skill_setting>& setting = request.tables.s_skill_setting;
  const int rate = setting ? std::clamp(setting->rune_recycle_rate, 0, kPercent) : 0;
  const int refund = static_cast<int>(static_cast<long long>(rune->total_cost) * rate / kPercent);
  if (refund > 0) me.Give(RuneMoney(request), refund);
  rune->level = 1;
  rune->total_cost = 0;
  FollowLevel(me, *rune);
}

/// Fits one of a slotted skill's unlocked runes onto it, in the PVE set (0) or the PVP set (1).
void SkillAddRune(Request& request, int skill_id, int rune_id, int is_pvp) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_RUNE);
  Require(is_pvp == 0 || is_pvp == 1, "There is no such skill set.", ErrorCode::BadRequest);
  const Ref<skill_info> skill = LearntSkill(me, skill_id);
  Require((is_pvp != 0 ? skill->pvp_slot_id : skill->slot_id) > 0, "Put that skill into a slot first.");
  Require(RuneRow(request, rune_id)->skillid == skill_id, "That rune belongs to another skill.");
  const Ref<rune_info> rune = UnlockedRune(me, rune_id);
  (is_pvp != 0 ? skill->pvp_rune_id : skill->rune_id) = rune_id;
  (is_pvp != 0 ? skill->pvp_rune_level : skill->rune_level) = rune->level;
}

}  // namespace

void RegisterRunes(Features& features) {
  features.On("RuneUnlock", RuneUnlock);
  features.On("RuneLevelUp", RuneLevelUp);
  features.On("RuneRecycle", RuneRecycle);
  features.On("SkillAddRune", SkillAddRune);
}

}  // namespace tavu::server
