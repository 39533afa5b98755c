/*
 * Runs the part of a fight that is agreed with the server, along with its clock, the game speed
 * and the buffs that adjust for power. BeginBattle asks for a battle, and StartFighting follows on
 * the server's consent, or at once when offline. EndBattle reports the result, and battleEnding_
 * stays set until the answer arrives; EndBattleFinishJob then ends the game, turns spawning back
 * on, or both. Modes join in through OnBattleBegin and EndBattleFinishJob, and ForgetBattle drops
 * whatever is still awaited.
 */
#include <cstdlib>

#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "data/local_data.h"
#include "data/prototype_storage.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/actors/character_movement.h"
#include "game/buffs/buff.h"
#include "game/buffs/buff_container.h"
#include "game/character/character_states.h"
#include "game/character/monster.h"
#include "game/character/player.h"
#include "game/events.h"
#include "game/modes/battle_manager.h"
#include "game/modes/game_mode_base.h"
#include "game/modes/stages/spawners.h"
#include "game/modes/stages/stage_manager.h"
#include "game/player/player_manager.h"
#include "game/skills/cool_down.h"
#include "game/skills/skill_manager.h"
#include "shell/game_debug.h"
#include "shell/game_manager.h"
#include "shell/notify_mgr.h"

namespace tavu {
namespace {

/// The values of `battle_power_adjust_config::type`.
enum class EnemyKind { Boss, Opponent };

bool IsLoggedIn() {
  const Ref<Player> player = PlayerManager::LocalPlayer();
  return player && player->UID > 0;
}

bool IsSpeedStep(int step) { return step >= 1 && step <= std::ssize(GameModeBase::GameSpeedData); }

/// The row of that kind for exactly this difference in power, or else the nearest of any kind.
Ref<battle_power_adjust_config> FindPowerAdjustment(int playerPower, int enemyPower, EnemyKind kind) {
  const float lead = static_cast<float>(enemyPower - playerPower);
  // The lead is a percentage of the enemy's power: against an enemy at 1000, a player at 800 gives
  // 20 and a player at 1500 gives -50. An enemy without power counts as 0, which avoids the
  // division.
  const int delta = enemyPower == 0 ? 0 : RoundToInt(lead / static_cast<float>(enemyPower) * 100);
  Ref<battle_power_adjust_config> nearest;
  for (const auto& row : PrototypeStorage::Instance().dict_battle_power_adjust_config) {
    if (enemyPower < row->min_bp || (row->max_bp > 0 && enemyPower > row->max_bp)) continue;
    if (row->delta == delta && row->type == static_cast<int>(kind)) return row;
    // The strict comparison keeps the earlier row when two are equally near.
    if (!nearest || std::abs(row->delta - delta) < std::abs(nearest->delta - delta)) nearest = row;
  }
  return nearest;
}

void AddPowerAdjustment(Character& enemy, EnemyKind kind) {
  if (GameDebug::DisablePowerAdjust) return;
  const auto row = FindPowerAdjustment(PlayerManager::LocalPlayer()->Power(), enemy.Power(), kind);
  if (!row || (row->buff_arg1 == 0 && row->buff_arg2 == 0 && row->buff_arg3 == 0)) return;
  const Ref<Buff> buff = SkillManager::CreateBuff(PrototypeStorage::Instance().s_battle_setting->buff_for_lower_boss);
  if (!buff) return;
  buff->SetParam(1, row->buff_arg1);
  buff->SetParam(2, row->buff_arg2);
  buff->SetParam(3, row->buff_arg3);
  enemy.Buffs().AddBuff(buff);
}

}  // namespace

// The modes ask this when a character dies, so that one in the Revive state isn't counted as
// fallen.
bool IsReviving(Character& chara) { return chara.CharaStates().HasState(CharacterStateType::Revive); }

void TurnTowards(Character& chara, const Character& target) {
  if (chara.OwnerActor) chara.OwnerActor->Movement()->LookTowardsInstant(target.Position());
}

Handle<Monster> GameModeBase::CallStageBoss(bool removeMonstersInstantly) {
  GameModeBase::FightBoss();
  SetSpawnEnemy(false);
  ActorManager& actors = ActorManager::Instance();
  actors.RemoveAllMonster(removeMonstersInstantly);
  const Handle<MonsterSpawner> spawner = MonsterSpawnerManager::Instance().GetSpawnerNearPlayer();
  const Handle<Actor> actor = spawner && CurrentStage ? spawner->SpawnActor(CurrentStage->BossId, true) : nullptr;
  const Ref<Monster> boss = actor ? actor->Chara().As<Monster>() : nullptr;
  // Without a boss the caller gets null, with the old monsters gone and spawning off; the steps
  // below are skipped.
  if (!boss) return nullptr;

  fightBoss_ = true;
  const Ref<Player> player = actors.player();
  TurnTowards(*boss, *player);
  actors.StopAllAI();
  // With this false, StartFighting leaves the AI stopped, so the boss stands still until it is set
  // again.
  AIActive = false;
  player->CoolDowns().Clear();
  return boss.Get();
}

void GameModeBase::BeginBattle(bool isBossBattle) {
  SetBattleResult(BattleResultType::Unset);
  fightBoss_ = isBossBattle;
  ActorManager::Instance().StopAllAI();
  if (!IsLoggedIn()) return;
  if (Offline) return StartFighting();

  BattleManager& battles = BattleManager::Instance();
  // Removed before being added, so that a repeated call doesn't leave a handler subscribed twice.
  battles.OnServerBeginBattle.Remove(this, &GameModeBase::OnServerBeginBattle);
  battles.OnServerRefusedBattle.Remove(this, &GameModeBase::OnServerRefusedBattle);
  battles.OnServerBeginBattle.Add(this, &GameModeBase::OnServerBeginBattle);
  battles.OnServerRefusedBattle.Add(this, &GameModeBase::OnServerRefusedBattle);
  battles.BeginBattle(StageManager::Instance().CurrentStageId(), isBossBattle, &battles.battleLog);
}

void GameModeBase::OnServerBeginBattle() {
  BattleManager& battles = BattleManager::Instance();
  battles.OnServerBeginBattle.Remove(this, &GameModeBase::OnServerBeginBattle);
  battles.OnServerRefusedBattle.Remove(this, &GameModeBase::OnServerRefusedBattle);
  StartFighting();
}

// The refusal's reason has been shown; the mode ends unfought, with no end to report and no award.
void GameModeBase::OnServerRefusedBattle() {
  BattleManager& battles = BattleManager::Instance();
  battles.OnServerBeginBattle.Remove(this, &GameModeBase::OnServerBeginBattle);
  battles.OnServerRefusedBattle.Remove(this, &GameModeBase::OnServerRefusedBattle);
  OnBattleRefused();
}

void GameModeBase::StartFighting() {
  // AIActive is read before OnBattleBegin because the elite fight's override sets it: in the other
  // order its AI would start in the middle of the show.
  if (AIActive) ActorManager::Instance().StartAllAI();
  OnBattleBegin();
}

void GameModeBase::EndBattle(BattleResultType type, bool isBossBattle) {
  // While a report awaits its answer a second end is dropped, so a battle isn't reported twice.
  if (battleEnding_ || ModeType() == GameModeType::MazeAdventure) return;
  // Stops the clock, so that OnBattleTimeOver can't fire for a fight that has ended.
  RemoveJob(GameModeJobType::BattleTimeJob);
  SetBattleResult(type);
  const int stageId = StageManager::Instance().CurrentStageId();
  for (const Ref<Character>& pet : CharacterList(ActorManager::Instance().Pets())) pet->ResetSkills();
  NotifyMgr::Broadcast(Events::GameEndBattle, GameBattleEventArgs{type, stageId, isBossBattle, ModeType()});
  if (!IsLoggedIn()) return;

  SetSpawnEnemy(false);
  BattleManager& battles = BattleManager::Instance();
  // During a rebirth nothing is sent, so there is no answer to wait for.
  if (Offline || !battles.Running()) return AddJob(GameModeJobType::EndBattleFinishJob, EndBattleFinishJob());

  // The flag and the handler are in place before the request leaves, so an answer that came within
  // the call would still be handled and the flag cleared.
  battleEnding_ = true;
  battles.OnServerEndBattle.Add(this, &GameModeBase::OnServerEndBattle);
  battles.EndBattle(stageId, type, isBossBattle,
                    BattleManager::IsLogWanted(isBossBattle) ? &battles.battleLog : nullptr);
}

void GameModeBase::OnServerEndBattle() {
  // Cleared before the job is added, because the singleplay mode's job may call FightBoss, which
  // only queues the boss while a report is pending.
  battleEnding_ = false;
  BattleManager::Instance().OnServerEndBattle.Remove(this, &GameModeBase::OnServerEndBattle);
  AddJob(GameModeJobType::EndBattleFinishJob, EndBattleFinishJob());
}

Routine GameModeBase::EndBattleFinishJob() {
  // The answer comes during the show of the level's last blow, whose end opens a boss's award, which pauses the mode:
  // ending the game before that would fade the fight out under the award.
  while (gamePaused_ || (levelComplete_ && HasJob(GameModeJobType::LevelCompleteShowJob))) {
    co_await WaitSeconds(0.5f);
  }
  // A win that doesn't complete the level, such as a farmed group, ends nothing and only lets
  // enemies spawn again.
  if (BattleResult() == BattleResultType::Lose || levelComplete_) GameEnd();
  if (!levelComplete_) SetSpawnEnemy(true);
}

void GameModeBase::ForgetBattle() {
  BattleManager& battles = BattleManager::Instance();
  battles.OnServerBeginBattle.Remove(this, &GameModeBase::OnServerBeginBattle);
  battles.OnServerRefusedBattle.Remove(this, &GameModeBase::OnServerRefusedBattle);
  battles.OnServerEndBattle.Remove(this, &GameModeBase::OnServerEndBattle);
  battleEnding_ = false;
  // Zero makes GetCurrentGameSpeed read the saved speed again.
  currentGameSpeed_ = 0;
}

float GameModeBase::BattleTimeTotal() const {
  return static_cast<float>(PrototypeStorage::Instance().s_battle_setting->boss_fury_time);
}

void GameModeBase::StartBattleTimer() {
  BattleTime = 0;
  AddJob(GameModeJobType::BattleTimeJob, BattleTimeJob());
}

Routine GameModeBase::BattleTimeJob() {
  OnBattleTimeStart();
  // The limit is tested after each added second and is itself included: with a total of 3 the
  // clock runs on at 3, and OnBattleTimeOver comes when it reaches 4.
  do {
    co_await WaitSeconds(1);
    BattleTime += 1;
  } while (BattleTime <= BattleTimeTotal());
  OnBattleTimeOver();
}

void GameModeBase::OnBattleTimeStart() { NotifyMgr::Broadcast(Events::GameBattleTimeStart); }

void GameModeBase::OnBattleTimeOver() { NotifyMgr::Broadcast(Events::GameBattleTimeOver); }

std::string GameModeBase::GetSpeedSaveKey() const {
  const Ref<character_info>& me = DataStorage::Instance().my_character_info;
  return fmt::format("{}_Speed_{}", EnumName(ModeType()), me ? me->id : 0);
}

int GameModeBase::GetCurrentGameSpeed() {
  if (currentGameSpeed_ != 0) return currentGameSpeed_;
  currentGameSpeed_ = LD::GetInt(GetSpeedSaveKey());
  // A negative saved value is replaced by the first step and written back. A saved 0 is returned
  // as it is and read anew on the next call.
  if (currentGameSpeed_ < 0) {
    currentGameSpeed_ = 1;
    LD::Set(GetSpeedSaveKey(), currentGameSpeed_);
  }
  return currentGameSpeed_;
}

void GameModeBase::SetCurrentGameSpeed(int speed) {
  // An invalid request falls back to the current speed, which may be no valid step either, hence
  // the second check before indexing.
  if (!IsSpeedStep(speed)) speed = GetCurrentGameSpeed();
  if (!IsSpeedStep(speed)) return;
  currentGameSpeed_ = speed;
  LD::Set(GetSpeedSaveKey(), speed);
  GameManager::SetGameSpeed(GameSpeedData[speed - 1]);
}

void GameModeBase::SetNextGameSpeed() {
  const int next = GetCurrentGameSpeed() + 1;
  // Past the last step it wraps around: in a table of three, 3 gives 4, which isn't a step, so 1
  // is set.
  SetCurrentGameSpeed(IsSpeedStep(next) ? next : 1);
}

void GameModeBase::AddBossBuff(Monster& boss) {
  AddPowerAdjustment(boss, EnemyKind::Boss);
  if (!boss.bossConfig) return;
  for (const int buffId : DataParserHelper::getIntListFromString(boss.bossConfig->buff)) boss.Buffs().AddBuff(buffId);
}

void GameModeBase::AddOpponentBuff(Character& opp) { AddPowerAdjustment(opp, EnemyKind::Opponent); }

}  // namespace tavu
