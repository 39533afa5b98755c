#pragma once

#include "game/skills/behaviours/skill_behaviour.h"

namespace tavu {

/// What a skill or a buff summons.
struct Summons {
  /// Brings the monster into the fight on the side of its master, who must have a body.
  void SpawnActor(const Ref<Character>& master) const;

  int MonsterId = 0;
  int MonsterLevel = 0;
  /// Makes `MonsterLevel` a bonus to the master's level.
  bool AddMasterLevel = true;
  /// It appears within this distance of the master.
  float Radius = 0;
  /// Seconds; 0 or less for no limit.
  float Life = 0;
  std::string SummonEffect;
};

/// Calls up a monster beside the caster.
class SummonActor final : public SkillBehaviour, public Summons {
  TAVU_REFLECTED(SummonActor);

 private:
  void DoPerform() override;
};

}  // namespace tavu
