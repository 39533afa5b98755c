#pragma once

#include "game/skills/behaviours/skill_behaviour.h"

namespace tavu {

TAVU_ENUM(SkillAnimationType, None, Normal, Sing, NormalLoop);

/// Plays the cast's animation, which the pass waits for.
class PlayAnimBehaviour final : public SkillBehaviour {
 public:
  bool IsBlock() const override { return true; }

  SkillAnimationType AnimType = SkillAnimationType::None;
  float AnimLength = 0;
  bool IsCombo = false;
  int ComboId = 0;
  int NextComboId = 0;
};

}  // namespace tavu
