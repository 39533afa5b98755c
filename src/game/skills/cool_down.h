#pragma once

#include <memory>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/signal.h"

namespace tavu {

class Actor;
class Character;
class CoolDown;
class Job;
class Routine;

/// What a cooldown blocks, and so what its id means. `Common` blocks every cast skill.
TAVU_ENUM(CoolDownType, None, Common, NormalAttack, Skill, SkillSlot, SkillBehaviour, Buff = 20, Conversation = 100,
          ConversationGroup);

/// How a cooldown ends. `None` counts down too, and a `Constant` one lasts until it is removed.
TAVU_ENUM(CoolDownPerformType, None, CountDown, NextBattle, Constant);

struct CoolDownEventArgs {
  Ref<CoolDown> CD;
  /// The whole duration, whatever was left of it.
  float SecondsRemaining = 0;
};

/// A timed block. Make it with `MakeRef`.
class CoolDown final : public Tracked, public std::enable_shared_from_this<CoolDown> {
 public:
  /// For display: what blocks is being in a collection.
  float TimeLeft() const;

  void StartCoolDown();
  /// Counts down from `seconds`, whatever the perform type.
  void StartCoolDown(float seconds);
  /// Stops it without ending it.
  void KillCoolDown();

  int Id = 0;
  CoolDownType Type = CoolDownType::None;
  CoolDownPerformType PerformType = CoolDownPerformType::None;
  float Duration = 0;
  /// In game time.
  float StartTime = 0;
  /// It has ended.
  bool IsCool = false;
  /// The speaker, for a conversation's.
  Handle<Actor> Owner;

  Signal<const CoolDownEventArgs&> OnCoolDownBegin;
  Signal<const CoolDownEventArgs&> OnCoolDownEnd;

 private:
  Routine CoolDownWork(float seconds);
  void OnBattleBeginCallback();
  void End();

  Handle<Job> job_;
  bool hasStarted_ = false;
};

/// The running cooldowns of one owner. Each leaves by itself when it ends.
class CoolDownCollection : public Tracked {
 public:
  CoolDownCollection() = default;
  CoolDownCollection(const CoolDownCollection&) = delete;
  CoolDownCollection& operator=(const CoolDownCollection&) = delete;

  const std::vector<Ref<CoolDown>>& CoolDowns() const { return coolDowns_; }
  int Count() const { return static_cast<int>(coolDowns_.size()); }

  // The first that matches; may be empty.
  Ref<CoolDown> GetCoolDown(CoolDownType type, int id) const;
  Ref<CoolDown> GetCoolDown(CoolDownType type) const;
  Ref<CoolDown> GetCoolDown(int id) const;
  Ref<CoolDown> GetCommonCD() const { return GetCoolDown(CoolDownType::Common); }
  Ref<CoolDown> GetNormalAttackCD() const { return GetCoolDown(CoolDownType::NormalAttack); }

  /// Replaces one of the same type and id. Does nothing for 0 seconds or less.
  void AddCoolDown(CoolDownType type, int id, float seconds, Handle<Actor> owner = nullptr);
  /// Starts and adds it, whatever is there already.
  void AddCoolDown(const Ref<CoolDown>& cd);
  void RemoveCoolDown(Ref<CoolDown> cd);
  void RemoveCoolDownById(int id) { RemoveCoolDown(GetCoolDown(id)); }
  void RemoveCommonCoolDown() { RemoveCoolDown(GetCommonCD()); }

  /// Shortens a skill's cooldown, if there is one, together with its slot's.
  void ReduceCoolDown(Ref<CoolDown> cd, float timeReduce);
  void ReduceAllSkillCoolDown(float timeReduce);

  void Clear();
  /// Keeps those of conversations.
  void ClearBattleCoolDown();
  /// Clears it without telling anybody.
  void Release();
  void ClearEvents();

  Handle<Character> ParentChara;
  Signal<> OnAddCoolDown;
  Signal<const CoolDownEventArgs&> OnRemoveCoolDown;

 private:
  void OnRemoveCoolDownCallback(const CoolDownEventArgs& args) { RemoveCoolDown(args.CD); }

  std::vector<Ref<CoolDown>> coolDowns_;
};

}  // namespace tavu
