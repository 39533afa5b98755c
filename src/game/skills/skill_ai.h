#pragma once

#include "game/skills/skill_component.h"

namespace tavu {

class Actor;

/// Tells the AI when a skill is worth casting, and on whom.
class SkillAI : public SkillComponent {
  TAVU_REFLECTED(SkillAI);

  virtual bool IsValid() = 0;
  /// Empty unless the hint picks one.
  virtual Ref<Character> GetPreferTarget() { return nullptr; }

  /// Shown and alive.
  static bool IsTargetValid(Handle<Actor> actor);
  bool IsTargetInAttackRange(const Actor& actor, const Actor& target) const;
};

/// There are targets, and their number compares as asked.
class SkillAITargetCount final : public SkillAI {
  TAVU_REFLECTED(SkillAITargetCount);

  bool IsValid() override;

  CompareType Compare = CompareType::None;
  float CompareValue = 0;
};

/// Some target's stat compares as asked. `Min` and `Max` instead pick a target, and agree only to a cast on that one.
class SkillAIStat final : public SkillAI {
  TAVU_REFLECTED(SkillAIStat);

  bool IsValid() override;
  Ref<Character> GetPreferTarget() override;

  ActorStatType StatType = ActorStatType::None;
  ActorStatValueType StatValueType = ActorStatValueType::None;
  CompareType Compare = CompareType::None;
  float CompareValue = 0;

 private:
  bool PicksTarget() const { return Compare == CompareType::Min || Compare == CompareType::Max; }
};

/// Marks a big, telegraphed move that the AI schedules on its own.
class SkillAISequence final : public SkillAI {
  TAVU_REFLECTED(SkillAISequence);

  bool IsValid() override { return true; }

  int Priority = 0;
  float PrepareTime = 0;
};

}  // namespace tavu
