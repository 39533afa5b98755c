/*
 * Runs a hunt for a single boss whose strength is borrowed from a campaign boss. SetupGame stores
 * the quest, InitPlayer starts the level, and FightBoss calls the stage's boss, rescales it and
 * plays its entrance. The kill handler then recognises that boss's death, reports the win with the
 * quest's slot and completes the level.
 */
#include "game/modes/game_mode_adventurer_quest.h"

#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/scene/singleton.h"
#include "game/actors/actor_manager.h"
#include "game/character/entity_level.h"
#include "game/character/monster.h"
#include "game/character/player.h"
#include "game/character/stats/actor_stat.h"
#include "game/character/stats/character_stats.h"
#include "game/modes/battle_manager.h"
#include "game/modes/game_root.h"
#include "game/modes/stages/stage.h"

namespace tavu {
namespace {

constexpr float kBossShowSeconds = 6;

// Finds the campaign stage of this level and follows its boss id. Null if there is no such stage
// or it has no boss.
Ref<boss_config> CampaignBossOfLevel(int level) {
  const PrototypeStorage& tables = PrototypeStorage::Instance();
  const Ref<stage_config> stage = tables.dict_stage_config.Find([level](const stage_config& row) {
    return row.type_enum == static_cast<int>(StageKind::Singleplay) && row.level == level;
  });
  return stage && stage->bossid > 0 ? tables.dict_boss_config.Get(stage->bossid) : nullptr;
}

}  // namespace

TAVU_REFLECT(GameModeAdventurerQuest, GameModeBase);

// Prefers the mode in the root's slot, so that callers reach the one in use; otherwise the
// singleton is found or made.
GameModeAdventurerQuest& GameModeAdventurerQuest::Instance() {
  if (const auto mode = GameRoot::ModeInSlot(GameModeType::AdventurerQuest).As<GameModeAdventurerQuest>()) return *mode;
  return Singleton<GameModeAdventurerQuest>::FindOrCreate("GameModeAdventurerQuest");
}

// Must come before FightBoss, which reads the difficulty. Either argument may be null: the
// difficulty, or the reported slot, then counts as 0.
void GameModeAdventurerQuest::SetupGame(Ref<adventure_quest_config> config, Ref<adventure_quest_info> info) {
  questConfig_ = std::move(config);
  questInfo_ = std::move(info);
}

void GameModeAdventurerQuest::RegisterEvents() {
  // Keeps a second call from adding the kill handler again.
  if (registered_) return;
  GameModeBase::RegisterEvents();
  ActorManager::Instance().OnCharacterKilled.Add(this, &GameModeAdventurerQuest::OnCharacterKilled);
}

void GameModeAdventurerQuest::UnRegisterEvents() {
  GameModeBase::UnRegisterEvents();
  ActorManager::Instance().OnCharacterKilled.Remove(this, &GameModeAdventurerQuest::OnCharacterKilled);
}

void GameModeAdventurerQuest::InitPlayer() {
  GameModeBase::InitPlayer();
  LevelStart();
}

void GameModeAdventurerQuest::FightBoss() {
  const Handle<Monster> boss = CallStageBoss(true);
  if (!boss) return;
  boss_ = boss;
  SetupBossDifficulty(*boss);
  TurnTowards(*ActorManager::Instance().player(), *boss);
  StartBossShow(kBossShowSeconds, boss);
}

int GameModeAdventurerQuest::BossLevel() const {
  const Ref<character_info>& me = DataStorage::Instance().my_character_info;
  // Progress 50 and difficulty 5 give level 45; progress 3 and difficulty 5 give -2, which becomes
  // 1.
  const int level = (me ? me->progress : 0) - (questConfig_ ? questConfig_->difficult_arg : 0);
  // Progress equal to the difficulty would look for a level 0, which no stage has.
  return std::max(level, 1);
}

void GameModeAdventurerQuest::SetupBossDifficulty(Monster& boss) {
  // Level, stats and base power are taken from the same row, so they stay in step. Without a row
  // the boss keeps the strength it came with, and still gets its buff.
  if (const Ref<boss_config> row = CampaignBossOfLevel(BossLevel())) {
    const int level = std::max(row->level, 1);
    boss.Level().SetLevel(level);
    boss.Stats().SetCharacterLevel(level);
    boss.BasePower = row->power;
  } else {
    LogError("Boss not found!");
  }
  AddBossBuff(boss);
}

void GameModeAdventurerQuest::OnCharacterKilled(const DamageEventArgs& args) {
  if (IsReviving(*args.DamageTarget)) return;
  // The player's death is the base's to report, from the death that follows this blow.
  if (!fightBoss_) return;
  const Ref<Monster> monster = args.DamageTarget.As<Monster>();
  const Ref<Player> player = ActorManager::Instance().player();
  // A boss that falls when the player is already dead brings no win, nor does a second kill after
  // the level is complete.
  if (!monster || levelComplete_ || player->IsDead() || !CurrentStage) return;
  if (monster->BossId != CurrentStage->BossId) return;
  // Set before EndBattle, whose report carries it.
  BattleManager::Instance().ArgString = std::to_string(questInfo_ ? questInfo_->slot : 0);
  EndBattle(BattleResultType::Win, true);
  LevelComplete();
}

}  // namespace tavu
