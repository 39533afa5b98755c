#pragma once

#include "game/player/quests/objective.h"

namespace tavu {

struct DamageEventArgs;

enum class EStageObjectiveType { None, KillMonster };

/// A goal inside one stage. It counts kills from its construction, and follows no record of the store.
class StageObjective : public CommonObjective {
 public:
  void Init() override {}
  void BindCallbacks() override {}
  void UnbindCallbacks() override {}
  void UpdateProgress() override {}
  /// Also stops it counting.
  void CompleteProgress() override;

  EStageObjectiveType ObjectiveType = EStageObjectiveType::None;

 protected:
  StageObjective();
  /// A monster has been killed for good.
  virtual void OnMonsterKilled(const DamageEventArgs& args) = 0;
};

/// Counts the monsters that the player's side kills with skills.
class StgObjKillMonster final : public StageObjective {
 public:
  explicit StgObjKillMonster(int totalAmount);
  void UpdateProgress() override;

 private:
  void OnMonsterKilled(const DamageEventArgs& args) override;
};

class StgObjKillBoss final : public StageObjective {
 public:
  explicit StgObjKillBoss(int bossId) : BossId(bossId) {}

  int BossId;

 private:
  void OnMonsterKilled(const DamageEventArgs& args) override;
};

}  // namespace tavu
