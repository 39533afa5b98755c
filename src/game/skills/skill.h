#pragma once

#include "engine/core/enum_names.h"
#include "shell/object_pool.h"

namespace tavu {

class Character;

TAVU_ENUM(SkillType, None, NormalAttck);
/// Whom a skill may be used on.
TAVU_ENUM(SkillAlignment, None, Neutral, Hostile, Friendly);

/// A castable skill.
class Skill : public IObjectPoolMethods {
 public:
  SkillType Type() const;
  SkillAlignment skillAlignment() const;
  float CastRange() const;
  float CD() const;
  int Level() const;
  void SetLevel(int level);
  const Ref<Character>& Caster() const;
  void SetCaster(const Ref<Character>& caster);
  void SetCastTarget(const Ref<Character>& target);

  /// Empty if the skill's asset is missing.
  Ref<Skill> Clone();
  bool CheckConditions();
  void Cast(const Ref<Character>& caster, const Ref<Character>& target);
  void StopCast();
  void StopCastNextFrame();
  void Recycle() override;
};

}  // namespace tavu
