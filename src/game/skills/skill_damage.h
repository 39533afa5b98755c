#pragma once

#include <vector>

#include "engine/core/reflected.h"
#include "game/skills/damage.h"
#include "game/skills/value_source.h"

namespace tavu {

class GameParameters;
class SkillDamage;

/// What a damage grows with: a stat, or a damage that arrived earlier.
TAVU_ENUM(DamageLinkType, None, Stats, Damage);
/// Whose stat is read; the caster's unless it says otherwise.
TAVU_ENUM(SkillDamageLinkSubType, None, CasterMultiple, TargetMultiple, OwnerMultiple);
/// In the order of summing. Both percent kinds scale the value without modifiers.
TAVU_ENUM(DamageModifierType, None, DamageModifierBasePercent, DamageModifierBaseAdd, DamageModifierTotalPercent,
          DamageModifierTotalAdd);

/// Adds a number from the fight to a hit, as an amount or as a share of the hit.
struct DamageModifier {
  TAVU_REFLECTED_STRUCT(DamageModifier);

  float Value(const SkillDamage& hit) const;
  void DescribeParameters(GameParameters& parameters);

  /// What a parameter's `SubComponentId` names.
  int Id = 0;
  DamageModifierType ModType = DamageModifierType::None;
  // As in `SkillDamageModValue`.
  SkillDamageModValueType ModValueType = SkillDamageModValueType::None;
  int SubType = 0;
  float Ratio = 0;
  ActorStatValueType ValueType = ActorStatValueType::None;
  ValueModifyType ValueExtend = ValueModifyType::None;
};

/// The worth of a hit: a base value, a link and modifiers. A damage behaviour holds the authored one, and
/// `MakeDamage` gives the copy for one hit, which goes to `SkillCalculator`. The holder sets `ParentSkill` or
/// `ParentBuff` first.
class SkillDamage final : public Reflected {
  TAVU_REFLECTED(SkillDamage);

  SkillDamage() = default;
  SkillDamage(SkillDamageType type, float baseValue) : DamageType(type), baseValue_(baseValue) {}

  /// The skill's level bonus to the base value counts twice in the result. A pet links to its master's stats.
  /// `keptCaster` is read in place of a caster that has gone.
  SkillDamage MakeDamage(const Ref<Character>& caster, const Ref<Character>& target, const Ref<Damage>& inputDamage,
                         bool isNormalAttack, const Ref<const StatReadings>& keptCaster = nullptr) const;

  /// What the calculator starts from.
  float Value() const { return BaseValue() + modValue_; }
  /// With the level's bonus and the linked value; the setter changes only the authored part.
  float BaseValue() const { return baseValue_ + LevelDamageBaseValue() + value_; }
  void SetBaseValue(float value) { baseValue_ = value; }
  /// The link's multiplier, with the level's bonus.
  float LinkValue() const { return linkValue_ + LevelDamageLinkValue(); }
  void SetLinkValue(float value) { linkValue_ = value; }
  float ModValue() const { return modValue_; }
  float LevelDamageBaseValue() const;
  float LevelDamageLinkValue() const;

  /// "BaseValue", "LinkValue", and "DamageModifier.Ratio" of the modifier that the sub-id names.
  void DescribeParameters(GameParameters& parameters);

  SkillDamageType DamageType = SkillDamageType::None;
  DamageLinkType LinkType = DamageLinkType::None;
  /// Makes a stat link unless `LinkType` is `Damage`. A normal attack has its own link, to damage per second.
  ActorStatType LinkStat = ActorStatType::None;
  SkillDamageLinkSubType LinkSubType = SkillDamageLinkSubType::None;
  /// How a linked vital is read.
  ActorStatValueType StatValueType = ActorStatValueType::None;
  ValueModifyType ValueExtend = ValueModifyType::None;
  bool NoCritical = false;
  std::vector<DamageModifier> Mods;

  Ref<Skill> ParentSkill;
  Ref<Buff> ParentBuff;
  // Of one hit.
  Ref<Character> Caster;
  Ref<const StatReadings> KeptCaster;
  Ref<Character> Target;
  Ref<Damage> InputDamage;
  bool IsExtraDamage = false;

 private:
  /// One of the two is given.
  void UpdateLinkValue(Character* caster, const StatReadings* kept, bool isNormalAttack);
  float NormalAttackLink(Character& caster) const;
  float StatLink(Character* caster, const StatReadings* kept) const;
  void UpdateModifiers();

  float baseValue_ = 0;
  float linkValue_ = 0;
  float value_ = 0;
  float modValue_ = 0;
};

}  // namespace tavu
