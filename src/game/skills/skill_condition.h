#pragma once

#include <string>

#include "game/skills/skill_component.h"

namespace tavu {

class Job;
class Routine;
struct SkillResult;
struct SkillResultArgs;

TAVU_ENUM(ConditionTargetCheckType, None, IsPlayer, RaceType);

/// Whether the target is a player's, or of the race numbered `value`. `None` passes anyone.
bool PassesTargetCheck(const Character& target, ConditionTargetCheckType check, int value);

/// Says whether a skill may be cast, or one of its behaviours be performed.
class SkillCondition : public SkillComponent {
  TAVU_REFLECTED(SkillCondition);

  bool CheckCondition() { return Holds() != Not; }
  /// Called as the skill is activated and shut down.
  virtual void InitCondition() {}
  virtual void ShutDown() {}

  /// Inverts the answer.
  bool Not = false;
  /// A line of a rune's unlock text.
  std::string Description;

 protected:
  virtual bool Holds() = 0;
  bool IsUnderBehaviour() const { return ParentId > 0; }
};

/// Some target's stat compares as asked.
class SkillConditionStats final : public SkillCondition {
  TAVU_REFLECTED(SkillConditionStats);

  ActorStatType StatType = ActorStatType::None;
  ActorStatValueType StatValueType = ActorStatValueType::None;
  CompareType Compare = CompareType::None;
  float CompareValue = 0;

 private:
  bool Holds() override;
};

/// The skill isn't cooling down; under a behaviour, its `SkillBehaviour` cooldown isn't running.
class SkillConditionCooldown final : public SkillCondition {
  TAVU_REFLECTED(SkillConditionCooldown);

 private:
  bool Holds() override;
};

/// The caster can pay from a vital. The cast takes the cost.
class SkillConditionCost final : public SkillCondition {
  TAVU_REFLECTED(SkillConditionCost);

  void DoCost();

  ActorStatType CostType = ActorStatType::None;
  /// Of the vital's maximum.
  bool IsPercent = false;
  int CostValue = 0;

 private:
  bool Holds() override;
  float Cost(float maximum) const;
};

/// The cast target is near enough. On a skill it only supplies the cast range.
class SkillConditionRange final : public SkillCondition {
  TAVU_REFLECTED(SkillConditionRange);

  float Range = 0;

 private:
  bool Holds() override;
};

/// The number of targets that the cast's checks have found compares as asked.
class SkillConditionTarget final : public SkillCondition {
  TAVU_REFLECTED(SkillConditionTarget);

  void DescribeParameters(GameParameters& parameters) override;

  int TargetCount = 0;
  CompareType Compare = CompareType::None;

 private:
  bool Holds() override;
};

/// Listens for hits: with the target type `Self` those on the caster that end in `ResultType`, otherwise all that the
/// caster deals. On a skill it then holds for `ActiveTime` seconds; under a behaviour it performs that at once.
class SkillConditionCalculation final : public SkillCondition {
  TAVU_REFLECTED(SkillConditionCalculation);

  void InitCondition() override;
  void ShutDown() override;
  void CopyFrom(const GameComponent& other) override;
  void Recycle() override;

  SkillResultType ResultType = SkillResultType::None;
  /// `None` takes hits of any source.
  SkillType ResultSourceType = SkillType::None;
  float ActiveTime = 0;

 private:
  bool Holds() override { return IsUnderBehaviour() || isActive_; }
  void OnSkillResultCallback(const SkillResultArgs& args);
  bool Qualifies(const SkillResult& result) const;
  Routine DoActive();

  Handle<Job> activeJob_;
  bool isActive_ = false;
};

/// Every target is of the race.
class SkillConditionRace final : public SkillCondition {
  TAVU_REFLECTED(SkillConditionRace);

  ENUM_RACE Race = ENUM_RACE::None;

 private:
  bool Holds() override;
};

/// Every target is a player's, or of the race numbered `CheckValue`.
class SkillConditionTargetCheck final : public SkillCondition {
  TAVU_REFLECTED(SkillConditionTargetCheck);

  ConditionTargetCheckType CheckType = ConditionTargetCheckType::None;
  int CheckValue = 0;

 private:
  bool Holds() override;
};

}  // namespace tavu
