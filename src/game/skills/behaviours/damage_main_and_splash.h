#pragma once

#include "game/skills/behaviours/skill_behaviour.h"
#include "game/skills/skill_damage.h"

namespace tavu {

/// Deals damage to what a target check found.
class DamageMainAndSplash final : public SkillBehaviour {
 public:
  Ref<SkillDamage> skillDamage;
};

}  // namespace tavu
