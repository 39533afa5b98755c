#pragma once

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "shell/object_pool.h"

namespace tavu {

class Buff;
class Character;
class Skill;

/// Every type from `Magical` on counts as magical. `Chaos` ignores reductions.
TAVU_ENUM(SkillDamageType, None, Physical, Heal, Magical, Fire, Water, Earth, Lightning, Wind, Poison, Light, Darkness,
          Chaos, Max);

/// One hit or heal on its way to its target.
class Damage final : public IObjectPoolMethods {
 public:
  /// A pet's normal attack is handicapped.
  void SetupObject(const Ref<Skill>& skill, SkillDamageType type, int value, bool isCritical);
  void SetupObject(const Ref<Buff>& buff, SkillDamageType type, int value);
  void CopyFrom(const Damage& other) { *this = other; }
  void Recycle() override {
    *this = Damage();
    Dispose();
  }

  void CalculateReduceDamage(Character& target);
  void CalculateFinalReduceDamage(Character& target);
  /// Spreads a value of 10 or more by up to 5 % either way.
  void RandomDamage();

  /// The colour that its target flashes in.
  Color GetHitColor() const {
    if (DamageType == SkillDamageType::Heal) return Color::White();
    return DamageType == SkillDamageType::Water ? Color{0, 0, 1, 1} : Color{1, 0, 0, 1};
  }

  Ref<Skill> SourceSkill;
  Ref<Buff> SourceBuff;
  SkillDamageType DamageType = SkillDamageType::None;
  float DamageValue = 0;
  bool IsCritical = false;
  /// Derived from another damage.
  bool IsExtraDamage = false;

 private:
  void Reduce(float physicalShare, float magicalShare);
  void PetCalcHandicap(const Skill& skill);
};

}  // namespace tavu
