#pragma once

#include "game/skills/damage.h"

namespace tavu {

TAVU_ENUM(DamageLinkType, None, Stats, Damage);

/// How a behaviour works out its damage.
class SkillDamage {
 public:
  /// Both include the level's bonus.
  float BaseValue() const;
  float LinkValue() const;
  void SetLinkValue(float value);

  SkillDamageType DamageType = SkillDamageType::None;
  DamageLinkType LinkType = DamageLinkType::None;
};

}  // namespace tavu
