#pragma once

#include <vector>

#include "game/modes/game_mode_base.h"

namespace tavu {

struct DamageEventArgs;
struct MonsterEventArgs;

/// The campaign battle, to which every other mode returns. Groups of monsters come without end, and each one cleared
/// is a won battle; the stage's boss can be called at any time, and beating it completes the level.
class GameModeSingleplay final : public GameModeBase {
  TAVU_REFLECTED(GameModeSingleplay);

  static GameModeSingleplay& Instance();

  GameModeType ModeType() const override { return GameModeType::Singleplay; }
  bool CanSpeedUp() const override { return false; }

  /// Kills towards the quest that earns the stage buff.
  int KilledMonster() const { return killedMonster_; }
  /// Broadcasts "game_update_kill_monster" (int) if it differs.
  void SetKilledMonster(int count);

  /// Calls the boss and broadcasts "game_fight_boss". Ignored during a boss fight, or unless this game is running.
  /// While the last group's report awaits its answer, the boss comes with the answer.
  void FightBoss() override;
  void InitPlayer() override;
  void GameOver() override;
  void GameModeOver() override;
  void OnNextModeRequested(GameModeType next) override;
  void TriggerLevelInitComplete() override;
  void GotoNextLevel();

  /// While registered, "ui_click_fight_boss" calls the boss.
  void RegisterUIEvents();
  void UnRegisterUIEvents();

  bool StartOnStart = false;
  /// The level about to start goes straight into its boss fight.
  bool ChallengeBoss = false;
  /// The kill quest of this stage has been reported.
  bool BuffQuestComplete = false;
  /// That of the present boss fight.
  Handle<Monster> Boss;

 private:
  void OnCreated() override;
  void SetGameStart(bool started) override;
  void InitLevelImplement() override;
  Routine LevelStartJob() override;
  void OnBattleBegin() override;
  Routine EndBattleFinishJob() override;

  Handle<Monster> SpawnBoss();
  void ReturnToFarming();
  bool IsBossBeaten(const Ref<Character>& fallen) const;
  void ResetBuffQuest();
  void AskBlessing();
  void PublishMonsterCount();

  void OnCreateMonster(const MonsterEventArgs& args);
  void OnCharacterDieCallback(const CharacterEventArgs& args);
  void OnCharacterKilled(const DamageEventArgs& args);
  void OnBossInBattleCallback();

  /// The living enemies, whose number is the graph's "MonsterCount".
  std::vector<Handle<Character>> enemies_;
  int killedMonster_ = 0;
  /// From a defeat until the next level is set up.
  bool isGameOver_ = false;
  /// The stage whose level started last.
  int stageId_ = 0;
  /// The boss was called before the last group's report was answered.
  bool bossCalled_ = false;
  /// The kill quest's report was refused, and waits for the next group's.
  bool blessingRefused_ = false;
};

/// Fills the root's slot for the evil stages, which no panel queues.
class GameModeDevilSpace final : public GameModeBase {
  TAVU_REFLECTED(GameModeDevilSpace);
};

}  // namespace tavu
