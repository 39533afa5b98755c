#pragma once

#include "game/modes/game_mode_waves.h"

namespace tavu {

struct melting_stage_config;

/// The melting dungeon: the waves and the boss against the stage's countdown, which starts after the arrival and
/// ends the game as a loss when it runs out.
class TimeRushDungeon final : public GameModeWaves {
  TAVU_REFLECTED(TimeRushDungeon);

  static TimeRushDungeon& Instance();

  GameModeType ModeType() const override { return GameModeType::TimeRushDungeon; }
  /// Boss included.
  int KilledMonster() const { return killedCount; }
  /// The time limit in seconds.
  float CountDown() const { return _countDown; }
  /// What the panel shows: never below 0.
  float TimeLeft() const;

  /// Without a configuration row for the stage, the level never starts.
  void InitPlayer() override;
  void TriggerOnGameStart() override;
  void LevelComplete() override;
  void Release() override;

  /// Game seconds since the countdown started; a paused game doesn't count.
  float TimePassed = 0;
  /// Every place of the groups, and the boss.
  int MonsterTotal = 0;

 protected:
  void OnDungeonWon() override;
  std::vector<Handle<Job>*> DungeonJobs() override { return {&spawnJob, &_countDownJob}; }

 private:
  Routine CountDownJob();

  float _countDown = 0;
  Ref<melting_stage_config> _meltingStageConfig;
  Handle<Job> _countDownJob;
};

}  // namespace tavu
