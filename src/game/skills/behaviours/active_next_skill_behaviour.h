#pragma once

#include "game/skills/behaviours/skill_behaviour.h"

namespace tavu {

/// Opens a follow-up skill.
class ActiveNextSkillBehaviour final : public SkillBehaviour {
 public:
  int NextSkillId = 0;
};

}  // namespace tavu
