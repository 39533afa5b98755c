#pragma once

#include "game/buffs/buff_component.h"
#include "game/skills/damage.h"
#include "game/skills/skill_condition.h"

namespace tavu {

/// Under a behaviour, `None` tests the owner. The other two test each of its targets, leaving out those that fail, and
/// the target of the last hit that the buff heard of. On a buff, all but `BehaviourTarget` test the owner.
TAVU_ENUM(BuffConditionTargetType, None, BehaviourTarget, ResultTarget);

/// Says whether a buff may be added, or whether and on whom one of its behaviours acts.
class BuffCondition : public BuffComponent {
  TAVU_REFLECTED(BuffCondition);

  virtual bool CheckCondition(Character& target) const { return Holds(target) != Not; }

  /// Inverts the answer.
  bool Not = false;
  BuffConditionTargetType TargetType = BuffConditionTargetType::None;

 protected:
  virtual bool Holds(Character& target) const = 0;
};

/// The target's buff cooldown isn't running.
class BuffCoolDown final : public BuffCondition {
  TAVU_REFLECTED(BuffCoolDown);

  /// 0 stands for the buff's id.
  int CoolDownId = 0;

 private:
  bool Holds(Character& target) const override;
};

/// The buff's saved value compares as asked.
class BuffSaveValueCondition final : public BuffCondition {
  TAVU_REFLECTED(BuffSaveValueCondition);

  void DescribeParameters(GameParameters& parameters) override { parameters.Add("CompareValue", CompareValue); }

  CompareType Compare = CompareType::None;
  float CompareValue = 0;

 private:
  bool Holds(Character& target) const override;
};

/// The last hit that the buff heard of is of this sort, or didn't land. `None` takes any.
class DamageTypeCondition final : public BuffCondition {
  TAVU_REFLECTED(DamageTypeCondition);

  SkillType DamageSourceType = SkillType::None;
  SkillDamageType DamageType = SkillDamageType::None;

 private:
  bool Holds(Character& target) const override;
};

/// The target's stat compares as asked.
class BuffStatCondition final : public BuffCondition {
  TAVU_REFLECTED(BuffStatCondition);

  void DescribeParameters(GameParameters& parameters) override { parameters.Add("CompareValue", CompareValue); }

  ActorStatType StatType = ActorStatType::None;
  ActorStatValueType StatValueType = ActorStatValueType::None;
  CompareType Compare = CompareType::None;
  float CompareValue = 0;

 private:
  bool Holds(Character& target) const override;
};

class BuffCharaStateCondition final : public BuffCondition {
  TAVU_REFLECTED(BuffCharaStateCondition);

  CharacterStateType CharaState = CharacterStateType::None;

 private:
  bool Holds(Character& target) const override;
};

class BuffConditionRace final : public BuffCondition {
  TAVU_REFLECTED(BuffConditionRace);

  ENUM_RACE Race = ENUM_RACE::None;

 private:
  bool Holds(Character& target) const override;
};

/// This buff is the `Stack`th of its id on the target. `Not` has no effect on it.
class BuffConditionStack final : public BuffCondition {
  TAVU_REFLECTED(BuffConditionStack);

  bool CheckCondition(Character& target) const override { return Holds(target); }
  void DescribeParameters(GameParameters& parameters) override { parameters.Add("Stack", Stack); }

  int Stack = 0;

 private:
  bool Holds(Character& target) const override;
};

/// The target lists that buff, ended or not.
class BuffConditionHasBuff final : public BuffCondition {
  TAVU_REFLECTED(BuffConditionHasBuff);

  int BuffId = 0;

 private:
  bool Holds(Character& target) const override;
};

/// The target is a player's, or of the race numbered `CheckValue`.
class BuffConditionTargetCheck final : public BuffCondition {
  TAVU_REFLECTED(BuffConditionTargetCheck);

  ConditionTargetCheckType CheckType = ConditionTargetCheckType::None;
  int CheckValue = 0;

 private:
  bool Holds(Character& target) const override;
};

}  // namespace tavu
