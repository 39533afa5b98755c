#pragma once

#include "game/buffs/buff.h"
#include "game/skills/behaviours/skill_behaviour.h"

namespace tavu {

/// Puts a buff on each target. Its `Params` set the buff's parameters, with the level's bonuses added; without any, the
/// skill's first `BuffParam` scaler adds to one. It never finishes.
class AddBuffBehaviour final : public SkillBehaviour {
  TAVU_REFLECTED(AddBuffBehaviour);

  void PreloadAssets() override;
  void DescribeParameters(GameParameters& parameters) override;

  int BuffId = 0;
  /// Above 0, it replaces the buff's own.
  float BuffDuration = 0;
  /// Enemies get the calculator's roll against it.
  bool CanResist = false;

 private:
  void DoPerform() override;
  bool IsResistedBy(const Ref<Character>& target);
  void TuneByLevel(Buff& buff) const;
};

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
