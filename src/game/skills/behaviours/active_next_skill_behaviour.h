#pragma once

#include "game/skills/behaviours/skill_behaviour.h"

namespace tavu {

/// Opens a follow-up skill in its skill's slot. For the local player it broadcasts "game_player_active_next_skill"
/// (`Ref<Skill>`).
class ActiveNextSkillBehaviour final : public SkillBehaviour {
  TAVU_REFLECTED(ActiveNextSkillBehaviour);

  void DescribeParameters(GameParameters& parameters) override;

  int NextSkillId = 0;
  /// How long it stays open; with 0 or less it isn't opened.
  float ActiveTime = 0;
  int CastCount = 0;

 private:
  void DoPerform() override;
  void OpenNextSkill(const Ref<Character>& caster);
};

}  // namespace tavu
