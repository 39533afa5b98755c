#pragma once

#include <array>
#include <map>
#include <string>

#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "game/modes/battle_results.h"
#include "game/modes/mode_types.h"
#include "shell/time_scale.h"

namespace tavu {

class Animator;
class Character;
class Job;
class Monster;
class Player;
class Stage;
struct CharacterEventArgs;

enum class GameModeJobType {
  GameEndJob = 1,
  InitLevelJob,
  LevelCompleteShowJob,
  LevelStartJob,
  FightBossShowJob,
  EndBattleFinishJob,
  BattleTimeJob,
  // The maze's
  InitRoomJob,
  GotoDoorJob,
  RemoveCenterJob,
  MazeRefreshJob,
  MazeGameStartJob,
  MazeGameEndJob,
};

/// The base of every game mode. The graph on its object orders the phases: its hooks (flow_states.h) call the steps
/// here, which answer by setting its parameters. docs/modes.md has the flow and the bus events.
class GameModeBase : public Component {
  TAVU_REFLECTED(GameModeBase);

  /// The time scale of each speed step; steps count from 1.
  static constexpr std::array<float, 2> GameSpeedData{1, 2};

  virtual GameModeType ModeType() const { return GameModeType::None; }
  virtual bool IsPVP() const { return false; }
  /// The player is walking about a maze room, without pets.
  virtual bool IsExploreRoom() const { return false; }

  Handle<Animator> animator() const;
  /// It has started and has not ended.
  bool GameStart() const { return gameStart_; }
  bool GamePaused() const { return gamePaused_; }
  bool IsFightBoss() const { return fightBoss_; }
  bool LevelCompleted() const { return levelComplete_; }
  /// The level's opening sequence is over.
  bool LevelStarted() const { return levelStarted_; }
  /// True also carries out a mode request that was held back.
  void SetLevelStarted(bool started);
  bool SpawnMonster() const { return spawnMonster_; }
  virtual void SetSpawnEnemy(bool flag) { spawnMonster_ = flag; }
  BattleResultType BattleResult() const { return battleResult_; }
  virtual void SetBattleResult(BattleResultType result) { battleResult_ = result; }

  // For the game root

  virtual void SetEnable(bool flag);
  virtual void StartGame();
  virtual void RegisterEvents();
  virtual void UnRegisterEvents();
  /// Another mode has been queued. A mode that can be left at any time ends here; others end by their own rules.
  virtual void OnNextModeRequested(GameModeType /*next*/) {}
  virtual void ClearCallbacks();
  virtual void Release() { ClearCallbacks(); }

  // The flow (game_mode_base.cpp)

  virtual void GameInit();
  virtual void GameInitComplete();
  /// Waits for the battle manager to run, then installs the stage.
  virtual void InitLevel();
  virtual void LevelInitComplete();
  /// A mode's own form ends with `LevelStart`.
  virtual void InitPlayer();
  virtual void LevelStart();
  virtual void SpawnMonsters() {}
  /// Gives the player its AI.
  virtual void StartAllAI();
  virtual void FightBoss();
  virtual void UpdateFightBoss() {}
  /// The last enemy has fallen.
  virtual void LevelComplete();
  /// A defeat.
  virtual void GameOver();
  /// Fades out and hands over to the next mode. Does nothing unless the game has started.
  void GameEnd();
  virtual void GameModeOver();
  virtual void GamePause();
  virtual void GameResume();

  /// Whether its own `TransLevelJob` is used when it ends, in place of the next mode's.
  virtual bool OverrideToNextLevelJob() const { return false; }
  virtual Routine TransLevelJob(Handle<GameModeBase> fromGame);

  /// Replaces the job of that type. Pausing the mode pauses its jobs.
  void AddJob(GameModeJobType type, Routine routine);
  void RemoveJob(GameModeJobType type);
  void RemoveAllJobs();
  /// A job of that type is under way, paused or not.
  bool HasJob(GameModeJobType type) const;

  // Battles (game_mode_battle.cpp)

  virtual void BeginBattle(bool isBossBattle);
  /// Does nothing while an earlier report awaits its answer.
  virtual void EndBattle(BattleResultType type, bool isBossBattle);
  void StartBattleTimer();
  /// The time limit in seconds.
  float BattleTimeTotal() const;

  virtual bool CanSpeedUp() const { return true; }
  std::string GetSpeedSaveKey() const;
  int GetCurrentGameSpeed();
  /// A step outside the table, such as -1, applies the saved one.
  void SetCurrentGameSpeed(int speed);
  void SetNextGameSpeed();

  /// Adds the buff that evens out the difference in power, and the boss's own.
  virtual void AddBossBuff(Monster& boss);
  virtual void AddOpponentBuff(Character& opp);

  // Events

  virtual void TriggerStageShowBegin();
  virtual void TriggerOnGameStart();
  virtual void TriggerOnLevelCompleteShowEnd();
  virtual void TriggerFightBoss() { OnFightBoss.Raise(); }
  virtual void TriggerOnBossBattleBegin() { OnBossBattleBegin.Raise(); }
  virtual void TriggerGameOverEvent() { OnGameOver.Raise(); }
  void TriggerLevelCompleteEvent() { OnLevelComplete.Raise(); }
  virtual void TriggerLevelInitComplete() { OnLevelInitComplete.Raise(); }
  void TriggerOnBossShowEnd() { OnBossShowEnd.Raise(); }
  void TriggerOnBossAwardEnd() { OnBossAwardEnd.Raise(); }
  void TriggerOnLevelStartCutscene() { OnLevelStartCutscene.Raise(); }

  Signal<> OnGameEnd;
  Signal<> OnGameModeOver;
  Signal<> OnGameOver;
  Signal<> OnGameStart;
  Signal<> OnLevelComplete;
  Signal<> OnLevelCompleteShowEnd;
  Signal<> OnStageShowBegin;
  Signal<> OnFightBoss;
  Signal<> OnBossShowEnd;
  Signal<> OnBossAwardEnd;
  Signal<> OnBossBattleBegin;
  Signal<> OnLevelStartCutscene;
  Signal<> OnLevelInitComplete;

  /// Battles begin and end without the server.
  bool Offline = false;
  /// Beginning a battle starts everybody's AI.
  bool AIActive = true;
  // The show after the last enemy falls, in real seconds: a freeze, then slow motion.
  float killTimeDuration = 0.3f;
  float slowTimeRate = 0.1f;
  float slowTimeDuration = 2.5f;

  /// Whole seconds since `StartBattleTimer`.
  float BattleTime = 0;
  Ref<Stage> CurrentStage;

 protected:
  void OnDestroyed() override { Release(); }

  virtual void SetGameStart(bool started) { gameStart_ = started; }
  virtual void InitLevelImplement();
  /// Makes the queued stage current, or else that one.
  void InstallLevel(int homeStageId);
  /// Makes the local player the one on the field, at a random player spawner, with its stored buffs.
  Ref<Player> SpawnLocalPlayer();
  virtual Routine LevelStartJob();
  /// The opening that every level shares: the camera arrives, the view fades in and the player lands. Step it
  /// by hand, since a job can't pause or kill a routine that it awaits.
  Routine ShowLevel();
  /// The fight of a stage that is its boss alone: the boss takes the place of every monster, near the player, and
  /// both sides face each other and stand still with their cooldowns cleared. Empty if no boss could be made.
  Handle<Monster> CallStageBoss(bool removeMonstersInstantly);
  /// Holds everybody still for the boss's entrance, then lets them fight and starts the boss's fury. A job of the mode,
  /// so that a pause holds it and the end of the game stops it.
  void StartBossShow(float seconds, Handle<Monster> boss = {});
  /// Its first part: the camera arrives and the view fades in on the stage's fog, with the HUD.
  Routine ArriveAtLevel();

  virtual void OnBattleBegin() {}
  /// The server refused the battle's start: ends the mode unfought.
  virtual void OnBattleRefused() { GameEnd(); }
  virtual Routine EndBattleFinishJob();
  virtual void OnBattleTimeStart();
  virtual void OnBattleTimeOver();

  bool fightBoss_ = false;
  bool levelComplete_ = false;
  /// An end report awaits its answer.
  bool battleEnding_ = false;
  bool registered_ = false;

 private:
  Routine InitLevelJob();
  Routine LevelCompleteShowJob();
  Routine BossShowJob(float seconds, Handle<Monster> boss);
  Routine GameEndJob();
  Routine BattleTimeJob();
  void OnAnyCharacterDie(const CharacterEventArgs& args);
  void OnServerBeginBattle();
  void OnServerRefusedBattle();
  void OnServerEndBattle();
  void StartFighting();
  void ForgetBattle();

  bool gameStart_ = false;
  bool levelStarted_ = false;
  bool gamePaused_ = false;
  bool spawnMonster_ = false;
  BattleResultType battleResult_ = BattleResultType::Lose;
  /// 0 until it is read from the preferences.
  int currentGameSpeed_ = 0;
  std::map<GameModeJobType, Handle<Job>> jobs_;
  /// The win's freeze and slow motion, which the end of its job lets go.
  TimeScaleOverride showTimeScale_;
};

/// Its death doesn't count, since it will rise again.
bool IsReviving(Character& chara);
/// Turns it at once to face the other.
void TurnTowards(Character& chara, const Character& target);

}  // namespace tavu
