#pragma once

#include "game/skills/behaviours/skill_behaviour.h"

namespace tavu {

/// Puts a buff on its targets.
class AddBuffBehaviour final : public SkillBehaviour {
 public:
  int BuffId = 0;
};

}  // namespace tavu
