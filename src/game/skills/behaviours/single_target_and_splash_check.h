#pragma once

#include "game/skills/behaviours/skill_behaviour.h"

namespace tavu {

/// Finds the cast target and those around it.
class SingleTargetAndSplashCheck final : public SkillBehaviour {
 public:
  std::optional<float> CheckRange() const override { return CheckRadius; }

  float CheckRadius = 0;
  float CheckAngle = 0;
};

}  // namespace tavu
