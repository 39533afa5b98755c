#pragma once

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "shell/object_pool.h"

namespace tavu {

class Buff;
class Skill;

TAVU_ENUM(SkillDamageType, None, Physical, Heal, Magical, Fire, Water, Earth, Lightning, Wind, Poison, Light, Darkness,
          Chaos, Max);

/// One hit or heal on its way to its target.
class Damage final : public IObjectPoolMethods {
 public:
  void Recycle() override {
    *this = Damage();
    Dispose();
  }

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
};

}  // namespace tavu
