#pragma once

#include "engine/core/handle.h"
#include "engine/core/ref.h"
#include "engine/core/reflected.h"
#include "engine/core/signal.h"

namespace tavu {

class AI_Normal;
class Animator;
class Character;

/// A character's battle AI. It has no loop of its own: it writes the parameters of an animator, whose states call it
/// back (docs/ai.md). `Character::SetAI` makes one by its reflected type name.
class AIBase : public Reflected, public Tracked {
  TAVU_REFLECTED(AIBase);

  Handle<Character> ParentChara() const { return ownerChara_; }
  void SetParentChara(Handle<Character> chara) { ownerChara_ = chara; }
  /// Empty without one, and once it has been recycled.
  Ref<Character> Target() const;
  void SetTarget(const Ref<Character>& target);

  /// True between `Run` and `Stop`.
  bool IsActive() const { return isActive_; }
  /// From the first time that it has a target in range until it is released.
  bool InBattle() const { return inBattle_; }
  void SetInBattle(bool inBattle);

  virtual void Run();
  virtual void Stop();
  /// A cast begins, and ends.
  virtual void DoAction() = 0;
  virtual void StopAction() = 0;
  /// Rewinds the graph.
  virtual void Reset() = 0;
  virtual void ResetTarget() { target_ = nullptr; }
  virtual void Die();
  virtual void Release();
  void ClearEvents() { OnSeeEnemy.Clear(); }
  /// This, if it is the standard battle AI: the animation states ask every fighter's in every frame.
  virtual AI_Normal* Normal() { return nullptr; }
  void TriggerSeeEnemyEvent() { OnSeeEnemy.Raise(); }

  Handle<Animator> animator;
  Signal<> OnSeeEnemy;
  /// For every change of `InBattle`.
  Signal<> OnInBattle;

 protected:
  virtual void OnEnterBattle() {}
  virtual void OnExitBattle() {}

 private:
  void TriggerInBattle(bool inBattle);

  Handle<Character> ownerChara_;
  Handle<Character> target_;
  bool inBattle_ = false;
  bool isActive_ = false;
};

}  // namespace tavu
