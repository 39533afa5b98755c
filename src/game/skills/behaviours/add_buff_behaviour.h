#pragma once

#include "game/skills/behaviours/skill_behaviour.h"

namespace tavu {

class Buff;

/// Puts a buff on each target. Its `Params` set the buff's parameters, with the level's bonuses added; without any, the
/// skill's first `BuffParam` scaler adds to one. With `CanResist`, enemies get a roll against it. It never finishes.
class AddBuffBehaviour final : public SkillBehaviour {
  TAVU_REFLECTED(AddBuffBehaviour);

  void PreloadAssets() override;
  void DescribeParameters(GameParameters& parameters) override;

  int BuffId = 0;
  /// Above 0, it replaces the buff's own.
  float BuffDuration = 0;

 private:
  void DoPerform() override;
  bool IsResistedBy(const Ref<Character>& target);
  void TuneByLevel(Buff& buff) const;
};

}  // namespace tavu
