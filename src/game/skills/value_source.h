#pragma once

#include <optional>
#include <vector>

#include "engine/core/ref.h"
#include "game/character/character_types.h"
#include "game/skills/skill_types.h"

namespace tavu {

class Buff;
class Character;
class Skill;

/// A vital's maximum, its current value or (also for `None`) their ratio, which is 0 for a maximum of 0; any other
/// stat's value. Nothing if the character lacks the stat.
std::optional<float> ReadStat(Character& chara, ActorStatType type, ActorStatValueType valueType);

/// A character's stat values as they stood, to be read as its own once it has gone.
class StatReadings {
 public:
  /// A pet's also keeps its master's, which its damage links to. A going pet, which drops its master first, keeps the
  /// master's of `earlier`; one whose master went before it keeps none, as its live damage links to none.
  static Ref<const StatReadings> Of(Character& chara, const StatReadings* earlier = nullptr);

  /// As `ReadStat` would have read it.
  std::optional<float> Read(ActorStatType type, ActorStatValueType valueType) const;
  /// The master's for a pet that had one.
  const StatReadings& ForLink() const { return master_ ? *master_ : *this; }

 private:
  struct Reading {
    ActorStatType type;
    float value;
    std::optional<float> current;  // Of a vital.
  };
  std::vector<Reading> readings_;
  Ref<const StatReadings> master_;
};

/// The same, but 0 for a missing stat and for a vital read as `None`.
float ReadStatAsAsked(Character& chara, ActorStatType type, ActorStatValueType valueType);

/// `OneDivide` of 0 gives 0.
float ModifyValue(float value, ValueModifyType how);

TAVU_ENUM(SkillDamageModValueType, None, Value, SelfStats, TargetStats, SelfSkill, TargetSkill, SelfBuff, TargetBuff,
          SelfHasBuff, TargetHasBuff);

/// A number that a damage modifier reads from the fight.
struct SkillDamageModValue {
  /// The quantity times `Ratio`; 0 if what it reads is missing.
  float Value() const;

  SkillDamageModValueType ModValueType = SkillDamageModValueType::None;
  /// A stat type or a buff id.
  int SubType = 0;
  float Ratio = 0;
  /// These two concern only vitals.
  ActorStatValueType ValueType = ActorStatValueType::None;
  ValueModifyType ValueExtend = ValueModifyType::None;

  Ref<Character> Caster;
  /// Read in place of a caster that has gone.
  Ref<const StatReadings> KeptCaster;
  Ref<Character> Target;
  Ref<Skill> skill;
  Ref<Buff> buff;
};

}  // namespace tavu
