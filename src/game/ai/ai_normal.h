#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "game/ai/ai_base.h"
#include "game/skills/skill_types.h"

namespace tavu {

class AINaviationAgent;
class Sight;
class Job;
class Routine;
class Skill;

struct AutoCastSkillChangeEventArgs {
  bool AutoCast = false;
};

/// The standard battle AI: it patrols until it has a skill for somebody in sight, chases that target and casts.
class AI_Normal : public AIBase {
  TAVU_REFLECTED(AI_Normal);

  void Run() override;
  void Stop() override;
  void DoAction() override { WriteParameter("IsActing", true); }
  void StopAction() override { WriteParameter("IsActing", false); }
  void Reset() override;
  void ResetTarget() override;
  void Die() override;
  void Release() override;
  void ClearCallbacks() { OnAutoCastSkillChange.Clear(); }
  AI_Normal* Normal() final { return this; }

  /// Whether it uses more than its normal attack; never while `GameDebug::IsAutoAttack` is off.
  bool AutoCastSkill() const;
  void SetAutoCastSkill(bool autoCast);
  bool SeeEnemy() const { return seeEnemy_; }
  bool EnemyInRange() const { return enemyInRange_; }
  bool IsResting() const { return static_cast<bool>(restJob_); }
  /// The template chosen for the next cast; may be empty.
  const Ref<Skill>& SkillToCast() const { return skillToCast_; }
  /// The telegraphed skill that it is preparing, and the seconds until it may be cast.
  const Ref<Skill>& CurrentSeqSkill() const { return curSeqSkill_; }
  float SeqSkillCountDown() const { return seqSkillCountDown_; }

  // The steps of the graph's states (ai_normal.cpp)

  virtual void UpdatePatrol();
  void UpdateChase();
  void UpdateAttack();
  /// Aims the chosen skill at the nearest target, without changing `Target`.
  void PickTarget();

  // Choosing (ai_choice.cpp)

  /// Sets `Target` and `SkillToCast`: for a taunter, else a friend, else `preferTarget`, else the nearest enemy.
  void SearchTargetAndSkill(Ref<Character> preferTarget);
  /// Whether it has a skill for that target, which is then `SkillToCast`.
  bool SelectSkillToCast(const Ref<Character>& target);
  bool IsTargetValid(const Ref<Character>& target) const;
  bool IsTargetInAttackRange(const Character& target) const;

  Signal<const AutoCastSkillChangeEventArgs&> OnAutoCastSkillChange;

 protected:
  virtual bool CanUpdate();
  /// Whether to look for a better place before attacking.
  virtual bool NeedAdjustPosition() { return false; }
  void OnEnterBattle() override;
  void DoPatrol();
  void SetSeeEnemy(bool seeEnemy);
  /// The changes of place since the last cast.
  int AdjustCount() const { return adjustCount_; }
  /// Empty without a body.
  Handle<AINaviationAgent> Agent() const;

 private:
  void WriteParameter(std::string_view name, bool value);
  void SetEnemyInRange(bool inRange);
  void ForgetTarget();
  void EndJobs();
  bool IsSelfValid() const;
  void CloseIn(AINaviationAgent& agent);
  void CastAt(const Ref<Character>& target);
  Routine RestJob(float time);

  class Friends;
  /// `IsTargetValid` for a target of a side that the chosen skill, or none, takes or not.
  static bool IsTargetValidOnSide(const Ref<Character>& target, bool sideTaken);
  /// Fills the list of enemies in sight, which points into what it saw.
  void SearchTarget(Sight& sight);
  bool TryTarget(const Ref<Character>& target);
  bool TryFriends(Friends& friends);
  /// Whether no skill can take a friend, which `SelectSkillToCast` would find after trying each in turn: a skill asks a
  /// friend only for its side, which every friend shares with the owner. If so, aims the skills as that would have.
  bool SkillsRefuseFriends(Friends& friends);
  /// Visits the skills that `SelectSkillToCast` aims at a target when none takes it, until `visit` answers false.
  template <class Visit>
  bool VisitAimedSkills(Visit visit) const;
  void TryNearestEnemy(const Ref<Character>& except);
  Ref<Character> GetSkillPreferTarget(SkillAlignment alignment);
  /// Held by the bag or a skill; kept through a search, which asks it of each slot many times.
  const Ref<Skill>& SpecialSkillInSlot(int slot) const;
  const Ref<Skill>& FindSpecialSkillInSlot(int slot) const;
  /// Makes the owner the skill's caster. A new caster may change what a slot gives, which is then looked up again.
  void SetCasterToSelf(Skill& skill, const Ref<Character>& self) const;
  Ref<Skill> FirstSpecialSkillFor(const Ref<Character>& target) const;
  bool AimIfUsable(Skill& skill, const Ref<Character>& target) const;

  bool IsSeqSkillDue() const { return curSeqSkill_ && seqSkillCountDown_ <= 0; }
  void SetCurrentSeqSkill(const Ref<Skill>& skill);
  void UpdateSkillSequence();
  Routine SkillSequenceJob();

  bool enemyInRange_ = false;
  bool seeEnemy_ = false;
  bool autoCastSkill_ = true;
  Ref<Skill> skillToCast_;
  /// Filled for one search, and pointing into what it found; kept for its capacity.
  std::vector<const Ref<Character>*> enemies_;
  Handle<Job> skillSequenceJob_;
  std::vector<Ref<Skill>> seqSkills_;
  Ref<Skill> curSeqSkill_;
  /// During a search, what `SpecialSkillInSlot` gave for each of the first slots, or null if it wasn't asked yet.
  static constexpr std::size_t kKeptSlots = 8;
  mutable std::array<const Ref<Skill>*, kKeptSlots> keptSlots_{};
  bool keepSlots_ = false;
  float seqSkillCountDown_ = 0;
  int adjustCount_ = 0;
  Handle<Job> restJob_;
};

// These two differ only in the graph that their name selects.

class AI_MonsterNormal final : public AI_Normal {
  TAVU_REFLECTED(AI_MonsterNormal);
};

class AI_PlayerNormal final : public AI_Normal {
  TAVU_REFLECTED(AI_PlayerNormal);
};

/// A companion, which keeps near its master between fights and does nothing without a living one.
class AI_Pet final : public AI_Normal {
  TAVU_REFLECTED(AI_Pet);

  void UpdatePatrol() override { UpdateFollow(); }

  /// Once it is further than `ReturnDistance` from its master, it walks to within `FollowDistance`.
  float FollowDistance = 2.5f;
  float ReturnDistance = 4;

 private:
  bool CanUpdate() override;
  bool NeedAdjustPosition() override;
  void UpdateFollow();
};

}  // namespace tavu
