#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "game/skills/skill_types.h"

namespace tavu {

class Buff;
class Character;
class Damage;
class GameComponent;
class Skill;
class SkillBehaviour;

/// What came of one hit.
struct SkillResult {
  /// Copies the damage into a pooled record of its own, which is blank if `other` has none.
  void CopyFrom(const SkillResult& other);
  /// Hands the damage record back.
  void Recycle();
  /// The caster of the skill, or else of the buff; may be empty.
  Ref<Character> Source() const;

  SkillResultType ResultType = SkillResultType::None;
  /// The cast that hit, or else the buff.
  Ref<Skill> skill;
  Ref<Buff> buff;
  /// Empty for an outcome that was decided before any damage.
  Ref<Damage> FinalDamage;
  Ref<Character> Target;
  /// The behaviour, of the skill or of the buff, that asked for the hit.
  Handle<GameComponent> SourceBehaviour;
};

struct SkillResultArgs {
  /// Makes a copy that outlives the announcement.
  void CopyFrom(const SkillResultArgs& other);
  void Recycle();

  Ref<SkillResult> Result;
};

struct SkillResultTarget {
  Ref<Character> Target;
  /// The centre of the check that found it.
  Vec3 SourcePoint{0, 0, 0};
  /// 0 for the cast target, 1 for the others.
  int Order = 0;
  /// How often it has been dealt damage from this result.
  int HandledCount = 0;
};

/// The characters that one target check found.
struct SkillBehaviourResult {
  /// A character that is listed already keeps its first entry.
  void AddTarget(const Ref<Character>& target, Vec3 sourcePoint, int order = 0);
  void SortTargetsByOrder();

  std::vector<SkillResultTarget> Targets;
  Handle<SkillBehaviour> FromBehaviour;
  /// How many damage behaviours have consumed it.
  int HandledCount = 0;
};

/// A projectile's hit.
struct BehaviourCheckResultArgs {
  Ref<SkillBehaviourResult> Result;
};

}  // namespace tavu
