#pragma once

#include "game/buffs/buff.h"
#include "game/skills/behaviours/skill_behaviour.h"

namespace tavu {

/// Takes off its targets the skill-made buffs that have the id or are of the type. It never finishes.
class SkillRemoveBuffBehaviour final : public SkillBehaviour {
  TAVU_REFLECTED(SkillRemoveBuffBehaviour);

  void DescribeParameters(GameParameters& parameters) override;

  BuffType RemoveBuffType = BuffType::None;
  int BuffId = 0;
  /// For each target; 0 or less for no limit.
  int RemoveCount = 0;

 private:
  void DoPerform() override;
};

}  // namespace tavu
