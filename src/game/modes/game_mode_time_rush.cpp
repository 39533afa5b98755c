/*
 * Runs the wave dungeon against a clock. InitPlayer reads the stage's time limit,
 * TriggerOnGameStart starts the countdown job, and the job adds up TimePassed frame by frame until
 * it reaches the limit. Whichever comes first decides the run: LevelComplete kills the job, while
 * a job that runs out calls GameOver and then GameEnd.
 */
#include "game/modes/game_mode_time_rush.h"

#include "data/prototype_storage.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/scene/singleton.h"
#include "game/actors/actor_manager.h"
#include "game/events.h"
#include "game/modes/game_root.h"
#include "game/modes/stages/stage.h"
#include "shell/job.h"
#include "shell/notify_mgr.h"

namespace tavu {

TAVU_REFLECT(TimeRushDungeon, GameModeWaves);

TimeRushDungeon& TimeRushDungeon::Instance() {
  if (const auto mode = GameRoot::ModeInSlot(GameModeType::TimeRushDungeon).As<TimeRushDungeon>()) return *mode;
  return Singleton<TimeRushDungeon>::FindOrCreate("TimeRushDungeon");
}

// The last frame can overshoot: with a limit of 60 and 60.02 passed, this gives 0, not -0.02.
float TimeRushDungeon::TimeLeft() const { return std::max(_countDown - TimePassed, 0.0f); }

void TimeRushDungeon::InitPlayer() {
  // This comes first because it sets currentStage, whose id selects the configuration row.
  PlacePlayer();
  const int id = currentStage ? currentStage->Id : 0;
  _meltingStageConfig = PrototypeStorage::Instance().dict_melting_stage_config.Get(id);
  if (!_meltingStageConfig) {
    LogError("Melting Stage Config not found! Id = {}", id);
    return;
  }
  ResetWaves();
  MonsterTotal = currentStage->GetMonsterTotal();
  TimePassed = 0;
  _countDown = static_cast<float>(_meltingStageConfig->limit_time);
  LevelStart();
}

void TimeRushDungeon::TriggerOnGameStart() {
  GameModeBase::TriggerOnGameStart();
  TieJob(_countDownJob, CountDownJob());
}

Routine TimeRushDungeon::CountDownJob() {
  while (_countDown > TimePassed) {
    co_await NextFrame();
    TimePassed += Time::Delta();
  }
  ActorManager::Instance().StopAllAI();
  GameOver();
  NotifyMgr::Broadcast(Events::GameStageTimeOver);
  // Letting go of the handle first means that a StopDungeonJobs reached from GameEnd finds an
  // empty slot, not the job still running.
  _countDownJob.Reset();
  GameEnd();
}

void TimeRushDungeon::OnDungeonWon() {
  LevelComplete();
  EndBattle(BattleResultType::Win, fightBoss_);
}

void TimeRushDungeon::LevelComplete() {
  // Time running out after the boss has fallen would report the won dungeon as lost.
  Job::Kill(_countDownJob);
  GameModeWaves::LevelComplete();
}

void TimeRushDungeon::Release() {
  GameModeWaves::Release();
  Job::Kill(_countDownJob);
  TimePassed = 0;
}

}  // namespace tavu
