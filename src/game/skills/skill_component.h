#pragma once

#include <vector>

#include "engine/core/math.h"
#include "game/character/character_types.h"
#include "game/skills/game_component.h"
#include "game/skills/skill_types.h"

namespace tavu {

class Character;
class Skill;
class Transform;

using CharacterList = std::vector<Ref<Character>>;

/// A node of a skill: a behaviour, a condition, an AI hint, a level scaler or a parameter.
class SkillComponent : public GameComponent {
  TAVU_REFLECTED(SkillComponent);

  /// The skill that runs it; empty on an authored node.
  const Ref<Skill>& ParentSkill() const { return parentSkill_; }
  /// Leaving a skill whose next-skill window is open closes the window.
  virtual void SetParentSkill(const Ref<Skill>& skill);
  /// The parent skill's; empty without either.
  Ref<Character> Caster() const;

  /// Readies it for another pass.
  virtual void Reset() {}
  virtual void ClearEvents() {}
  virtual void ClearJobs() {}
  /// Calls both of those, and ends its handles, listeners and routines.
  void Recycle() override;

  /// The characters that `TargetType` stands for.
  virtual CharacterList GetTargets();

  /// Those that have the buff, or with `lacking` those that don't.
  static CharacterList GetTargetsByBuff(const CharacterList& targets, int buffId, bool lacking);
  /// `Min` and `Max` leave one. `Ascend` and `Descend` sort by a vital's current value, and leave none for another
  /// stat.
  static CharacterList GetTargetsByStat(CharacterList targets, ActorStatType statType, SortOrder order,
                                        ActorStatValueType statValueType);
  /// The first of the list, unless the order is `Min` or `Max`.
  static Ref<Character> GetTargetByStat(const CharacterList& targets, ActorStatType statType, SortOrder order,
                                        ActorStatValueType statValueType);
  /// `Min` and `Max` leave one.
  static CharacterList GetTargetsByDistance(CharacterList targets, Vec3 pos, SortOrder order);
  /// Empty unless the order is `Min` or `Max`.
  static Ref<Character> GetTargetByDistance(const CharacterList& targets, Vec3 pos, SortOrder order);

  SkillTargetType TargetType = SkillTargetType::None;
  /// The template id that `Special` looks for.
  int TargetSpecialId = 0;
  Vec3 Position{0, 0, 0};
  /// Seconds between being performed and acting.
  float TimeDelay = 0;

  /// What it works from instead of the caster, such as a projectile.
  Handle<Transform> ParentTransform;

 private:
  Ref<Skill> parentSkill_;
};

}  // namespace tavu
