/*
 * Fights one boss whose health comes from worldBossInfo_, and reports how much of it this fight
 * took. InitPlayer builds the boss from that record, which must be set beforehand, and starts the
 * level; BeginBattle goes straight into the boss show. Kill events measure the damage against
 * bossHpLeft_, the health at the start. A won fight reports after the completion show and a lost
 * one from GameOver, both through ReportDamage, which sends once per InitPlayer and ends the game.
 */
#include "game/modes/game_mode_world_boss.h"

#include <cstdlib>
#include <limits>

#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "game/actors/actor_manager.h"
#include "game/actors/navigation_agent.h"
#include "game/buffs/buff_container.h"
#include "game/character/character_manager.h"
#include "game/character/entity_level.h"
#include "game/character/monster.h"
#include "game/character/player.h"
#include "game/character/stats/actor_stat.h"
#include "game/character/stats/character_stats.h"
#include "game/events.h"
#include "game/modes/game_root.h"
#include "game/modes/stages/spawners.h"
#include "game/skills/cool_down.h"
#include "protocol/requests.h"
#include "shell/notify_mgr.h"

namespace tavu {
namespace {

constexpr float kBossShowSeconds = 2;
constexpr int kAheadSpawner = 1;

// Empty if the stage has no row; BossLevel then falls back to level 1.
Ref<boss_config> BossOfStage(int stageId) {
  const PrototypeStorage& tables = PrototypeStorage::Instance();
  const Ref<stage_config> stage = tables.dict_stage_config.Get(stageId);
  return stage ? tables.dict_boss_config.Get(stage->bossid) : nullptr;
}

/// The first row in table order whose power is nearest the player's.
Ref<boss_config> BossNearestInPower(int power) {
  Ref<boss_config> nearest;
  // Also the cut-off: a row that differs by this much or more is never taken, and an empty result
  // gives level 1.
  long long best = 9999999;
  for (const Ref<boss_config>& row : PrototypeStorage::Instance().dict_boss_config) {
    const long long difference = std::llabs(static_cast<long long>(row->power) - power);
    // Strictly less, so a tie keeps the earlier row: for power 100, rows of 90 and then 110 give
    // the one of 90. The subtraction is done in 64 bits, where two ints can't overflow.
    if (difference < best) {
      best = difference;
      nearest = row;
    }
  }
  return nearest;
}

}  // namespace

TAVU_REFLECT(GameModeWorldBoss, GameModeBase, UseCurrentStageLevelForBoss);

// Only looks in the root's slot and creates nothing, so the handle can be empty.
Handle<GameModeWorldBoss> GameModeWorldBoss::Instance() {
  return GameRoot::ModeInSlot(GameModeType::WorldBoss).As<GameModeWorldBoss>();
}

void GameModeWorldBoss::RegisterEvents() {
  if (registered_) return;
  GameModeBase::RegisterEvents();
  ActorManager::Instance().OnCharacterKilled.Add(this, &GameModeWorldBoss::OnCharacterKilled);
}

void GameModeWorldBoss::UnRegisterEvents() {
  GameModeBase::UnRegisterEvents();
  ActorManager::Instance().OnCharacterKilled.Remove(this, &GameModeWorldBoss::OnCharacterKilled);
}

void GameModeWorldBoss::InitPlayer() {
  damageMade_ = 0;
  damageToBoss_ = 0;
  reported_ = false;
  GameModeBase::InitPlayer();
  ActorManager::Instance().RemoveAllMonster(false);
  if (!worldBossInfo_) {
    LogError("World boss info not found!");
    return GameEnd();
  }
  // A row of another boss would report this fight's damage against that boss.
  worldBossConfig_ = PrototypeStorage::Instance().dict_world_boss_config.Get(worldBossInfo_->id);
  if (!worldBossConfig_) {
    LogError("World boss config not found!");
    return GameEnd();
  }
  SetUpBoss();
  // SetUpBoss shows failure only by leaving Boss empty, as GameModeOver left it after the last
  // fight.
  if (!Boss) return GameEnd();
  LevelStart();
}

void GameModeWorldBoss::SetUpBoss() {
  const Ref<Monster> boss = CharacterManager::CreateBoss(worldBossConfig_->boss_id);
  if (!boss) {
    LogError("Boss Create Failed! Id = {}", worldBossConfig_->boss_id);
    return;
  }
  // The level rescales the stats, so the server's health comes after it.
  const int level = BossLevel();
  boss->Level().SetLevel(level);
  boss->Stats().SetCharacterLevel(level);
  boss->Stats().GetStat(ActorStatType::Health)->SetBaseValue(static_cast<float>(worldBossInfo_->hp_max));
  boss->Stats().UpdateAllStatModifiers();
  bossHpLeft_ = static_cast<float>(worldBossInfo_->hp_left);
  // Set last, once the maximum has been worked out. bossHpLeft_ keeps the same number as the mark
  // from which damage is measured.
  boss->Stats().GetVital(ActorStatType::Health)->SetCurrentValue(bossHpLeft_);

  ActorManager& actors = ActorManager::Instance();
  if (!actors.CreateMonster(boss, Alignment::Monster)) return;
  // It would otherwise stand wherever its body was made. Every map's first spawner lies ahead of the player.
  MonsterSpawnerManager& spawners = MonsterSpawnerManager::Instance();
  Handle<MonsterSpawner> spawner = spawners.GetSpawner(kAheadSpawner);
  if (!spawner) spawner = spawners.GetSpawnerNearPlayer();
  if (spawner) {
    spawner->Spawn(boss);
    boss->AINaviAgent()->Resume(spawner.Get(), false);
  }
  actors.AddMonster(boss);
  boss->SetAI(kNormalAI);
  Boss = boss.Get();
  const Ref<Player> player = actors.player();
  TurnTowards(*boss, *player);
  TurnTowards(*player, *boss);

  for (const Ref<world_boss_daily_info>& day : DataStorage::Instance().my_world_boss_daily_info_arr) {
    // Each daily row adds its own copies, capped row by row: with buff_max 10 and buff_count 12
    // the player gets 10.
    const int bought = std::min(worldBossConfig_->buff_max, day->buff_count);
    for (int i = 0; i < bought; ++i) player->Buffs().AddBuff(worldBossConfig_->diamond_buff);
  }
}

int GameModeWorldBoss::BossLevel() const {
  Ref<boss_config> row;
  if (UseCurrentStageLevelForBoss) {
    const Ref<character_info>& me = DataStorage::Instance().my_character_info;
    row = me ? BossOfStage(me->stage) : nullptr;
  } else {
    row = BossNearestInPower(ActorManager::Instance().player()->Power());
  }
  return row ? row->level : 1;
}

void GameModeWorldBoss::BeginBattle(bool isBossBattle) {
  FightBoss();
  GameModeBase::BeginBattle(isBossBattle);
}

void GameModeWorldBoss::FightBoss() {
  GameModeBase::FightBoss();
  fightBoss_ = true;
  SetSpawnEnemy(false);
  ActorManager& actors = ActorManager::Instance();
  actors.StopAllAI();
  AIActive = false;
  actors.player()->CoolDowns().Clear();
  StartBossShow(kBossShowSeconds, Boss);
}

void GameModeWorldBoss::OnCharacterKilled(const DamageEventArgs& args) {
  if (IsReviving(*args.DamageTarget)) return;
  // Measured at every kill that isn't followed by a revival, the player's death included, and
  // before the test for a finished fight, so a loss has its number too. Starting from 400000 with
  // 150000 left gives 250000; a boss healed above its start gives 0.
  if (Boss) {
    const float left = Boss->Stats().GetVital(ActorStatType::Health)->CurrentValue();
    damageToBoss_ = std::max(0, static_cast<int>(bossHpLeft_ - left));
  }
  if (!fightBoss_ || levelComplete_) return;
  const Ref<Monster> monster = args.DamageTarget.As<Monster>();
  if ((monster && worldBossConfig_ && monster->BossId == worldBossConfig_->id) || (Boss && Boss->IsDead())) {
    LevelComplete();
  }
}

// ReportDamage also ends the game, so after a win it waits until the show is over.
void GameModeWorldBoss::TriggerOnLevelCompleteShowEnd() {
  GameModeBase::TriggerOnLevelCompleteShowEnd();
  ReportDamage();
}

// The base's version isn't called: a defeat goes straight to the report, which ends the game.
void GameModeWorldBoss::GameOver() { ReportDamage(); }

void GameModeWorldBoss::ReportDamage() {
  // The flag goes up before anything is sent, so a call that comes back through GameEnd stops
  // here. InitPlayer lowers it for the next fight.
  if (std::exchange(reported_, true) || !worldBossConfig_) return;
  NotifyMgr::Broadcast(Events::GameWorldBossEnd, damageToBoss_);
  Protocol_activity::WorldBossBattleEnd(worldBossConfig_->id, damageToBoss_);
  GameEnd();
}

void GameModeWorldBoss::GameModeOver() {
  GameModeBase::GameModeOver();
  Boss = nullptr;
  TD::val.Remove(kWorldBossChallengingKey);
}

}  // namespace tavu
