#pragma once

#include <vector>

#include "game/modes/game_mode_base.h"
#include "game/modes/stages/stage_asset.h"

namespace tavu {

class MonsterSpawner;
class Player;
struct MonsterEventArgs;

/// The base of the wave dungeons. The stage's monster groups come one after another, each at its own spawner, and
/// once the last is cleared the stage's boss comes; killing it with the player alive wins. One battle start is
/// reported for the whole run. The graph moves between spawning and fighting on "MonsterCount".
class GameModeWaves : public GameModeBase {
  TAVU_REFLECTED(GameModeWaves);

  bool CanSpeedUp() const override { return false; }

  /// The index of the wave to spawn next.
  int MonsterWave() const { return _monsterWave; }
  int MonsterWaveMax() const { return _monsterWaveMax; }
  /// The living monsters, which the graph sees as "MonsterCount".
  int MonsterCount() const { return _monsterCount; }
  void SetMonsterCount(int count);
  /// Boss included.
  int KilledCount() const { return killedCount; }
  /// May be empty.
  Handle<Monster> Boss() const { return _boss; }

  /// Only the first call of a run reaches the server.
  void BeginBattle(bool isBossBattle) override;
  /// The next wave, or the boss once the waves are done.
  void SpawnMonsters() override;
  void FightBoss() override;
  void SpawnBoss();
  void RegisterEvents() override;
  void UnRegisterEvents() override;
  void GameModeOver() override;
  void GamePause() override;
  void GameResume() override;

  Ref<Stage> currentStage;
  Handle<Player> player;

 protected:
  /// Puts the player at the stage's start, or wherever the base would.
  void PlacePlayer();
  /// Back to the first wave of the current stage, with nothing spawning.
  void ResetWaves();
  /// Every dungeon job pauses with the mode and ends with its game.
  void TieJob(Handle<Job>& slot, Routine routine);

  void SetGameStart(bool started) override;
  /// A monster of the waves or the boss has died.
  virtual void OnMonsterKilled(Monster& /*monster*/) {}
  /// The boss has fallen and the player stands.
  virtual void OnDungeonWon() = 0;
  /// The jobs outside the mode's table.
  virtual std::vector<Handle<Job>*> DungeonJobs() { return {&spawnJob}; }
  void StopDungeonJobs();

  int _monsterWave = 0;
  int _monsterWaveMax = 0;
  int _monsterCount = 0;
  int killedCount = 0;
  Handle<Monster> _boss;
  Handle<Job> spawnJob;
  bool spawning = false;

 private:
  Handle<MonsterSpawner> SpawnerOfWave() const;
  Routine SpawnJob(MonsterGroup group, Handle<MonsterSpawner> spawner);
  void OnCreateMonsterCallback(const MonsterEventArgs& args);
  void OnCharacterDieCallback(const CharacterEventArgs& args);
  void OnBossShowOver();

  bool battleBegun_ = false;
};

}  // namespace tavu
