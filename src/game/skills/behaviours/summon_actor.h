#pragma once

#include "game/skills/behaviours/skill_behaviour.h"

namespace tavu {

/// Brings a monster into the fight on the caster's side, with the caster as its master.
class SummonActor final : public SkillBehaviour {
  TAVU_REFLECTED(SummonActor);

  int MonsterId = 0;
  int MonsterLevel = 0;
  /// Makes `MonsterLevel` a bonus to the caster's level.
  bool AddMasterLevel = true;
  /// It appears within this distance of the caster.
  float Radius = 0;
  /// Seconds; 0 or less for no limit.
  float Life = 0;
  std::string SummonEffect;

 private:
  void DoPerform() override;
  void SpawnActor();
};

}  // namespace tavu
