#include <algorithm>

#include "server/core/features.h"

namespace tavu::server {
namespace {

/// The health of every world boss when it rises.
constexpr int kWorldBossHealth = 3'000'000;

const world_boss_config& BossConfig(Request& request, int boss_id) {
  return *Require(request.tables.dict_world_boss_config.Get(boss_id), "There is no such world boss.");
}

/// The boss as all players share it; it rises at full health when it first appears and after each death.
Ref<world_boss_info> SharedBoss(Request& request, int boss_id) {
  RecordList<world_boss_info> rows = request.store.Shared<world_boss_info>(boss_id);
  if (rows.empty()) {
    const Ref<world_boss_info> boss = MakeRef<world_boss_info>();
    boss->id = boss_id;
    boss->hp_left = boss->hp_max = kWorldBossHealth;
    rows.Add(boss);
  }
  return rows.First();
}

void SendBoss(Request& request, const Ref<world_boss_info>& boss) {
  request.reply.Send(boss);
  request.reply.SendOthers(request.store.Shared<world_boss_info>(boss->id));
}

world_boss_daily_info& DayOf(Player me, int boss_id) { return me.FindOrAdd(&world_boss_daily_info::boss_id, boss_id); }

void WorldBossBattleStart(Request& request, int boss_id) {
  BossConfig(request, boss_id);
  const Ref<world_boss_info> boss = SharedBoss(request, boss_id);
  world_boss_daily_info& day = DayOf(request.Me(), boss_id);
  day.character_id = request.Me().Info().id;
  day.started = 1;
  day.last_fight = request.now.ToString();
  SendBoss(request, boss);
}

/// Takes the damage off the shared health, no more than the boss had left or than one fight may deal. The blow that
/// fells it pays the boss's loot.
void WorldBossBattleEnd(Request& request, int boss_id, int damage) {
  const world_boss_config& config = BossConfig(request, boss_id);
  const Player me = request.Me();
  world_boss_daily_info& day = DayOf(me, boss_id);
  Require(day.started == 1, "That fight was never started.");
  day.started = 0;
  world_boss_info& boss = *SharedBoss(request, boss_id);
  const int cap = config.max_damage > 0 ? std::min(boss.hp_left, config.max_damage) : boss.hp_left;
  const int dealt = std::clamp(damage, 0, cap);
  boss.hp_left -= dealt;
  day.total_damage += dealt;
  ++day.total_fight;
  ++me.One<character_daily_info>().world_boss_fight_count_1;
  if (boss.hp_left <= 0) {
    me.Give(config.loot, "world_boss_kill");
    boss.hp_left = boss.hp_max;
  }
  SendBoss(request, SharedBoss(request, boss_id));
}

void StartWorldBossBattle(Request& request, const stage_config&, const std::string&) {
  Require(std::ranges::any_of(request.Me().Rows<world_boss_daily_info>(),
                              [](const Ref<world_boss_daily_info>& day) { return day->started == 1; }),
          "Challenge the world boss from its own panel.");
}

void EndWorldBossBattle(Request&, const stage_config&, const BattleReport&) {
  throw Refusal("A world boss fight is reported by the damage dealt.");
}

}  // namespace

void RegisterWorldBoss(Features& features) {
  features.On("WorldBossBattleStart", WorldBossBattleStart);
  features.On("WorldBossBattleEnd", WorldBossBattleEnd);
  features.battles[StageKind::WorldBoss] = {StartWorldBossBattle, EndWorldBossBattle};
}

}  // namespace tavu::server
