#pragma once

#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "game/modes/stages/stage.h"

namespace tavu {

class Job;
class Monster;
class MonsterSpawner;

struct StageChangeEventArgs {
  /// Empty after a change of map.
  Ref<Stage> OldStage;
  Ref<Stage> NewStage;
};

/// Holds the stage being played and the next, loads their scenes and spawns waves.
class StageManager : public Tracked {
 public:
  /// The current player manager's, or else one that stands alone.
  static StageManager& Instance();

  // Each is empty if there is no such stage.
  static Ref<Stage> CreateStage(int stageId);
  static Ref<Stage> CreateStage(StageType type, int stageLevel);
  static Ref<Stage> CreateStage(StageType type, int rebirth, int displayLevel);
  /// A bare stage in that scene.
  static Ref<Stage> CreateStage(std::string mapName);

  /// Empty while another map is loading.
  const Ref<Stage>& CurrentStage() const { return currentStage_; }
  /// 0 without one.
  int CurrentStageId() const { return currentStage_ ? currentStage_->Id : 0; }
  /// Raises `OnStageChange` once the stage's scene is there, which may be within the call.
  void SetCurrentStage(Ref<Stage> stage);

  /// These queue the mode that plays the stage; they leave `NextStage` alone.
  void SetNextStage(int stageId);
  void SetNextStage(const Ref<Stage>& stage);

  /// Fights the boss of that campaign level, travelling there first if need be. False, with nothing done, while
  /// another mode runs or is on its way, which would otherwise start on the campaign's stage.
  bool ChallengeBoss(GameModeType gameMode, int level);

  bool IsSpawnning() const { return spawning_; }
  /// Places a wave there, one monster after another.
  void SpawnMonstersAsync(Handle<MonsterSpawner> spawner);
  void StopSpawning();
  /// A wave that is neither placed nor given an AI.
  std::vector<Ref<Monster>> SpawnMonsters();

  /// Tears the battle world down.
  void Release();
  void ClearCallbacks() { OnStageChange.Clear(); }

  /// The stage of the next level; empty for the player's campaign stage.
  Ref<Stage> NextStage;
  Signal<const StageChangeEventArgs&> OnStageChange;

 private:
  bool LoadingNewScene();
  void UnloadCurrentScene();
  void DoStageChange();
  Routine SpawnJob(Handle<MonsterSpawner> spawner, MonsterGroup group);

  Ref<Stage> currentStage_;
  /// The stage that waits for its scene.
  Ref<Stage> internalNextStage_;
  Handle<Job> spawnJob_;
  bool spawning_ = false;
};

}  // namespace tavu
