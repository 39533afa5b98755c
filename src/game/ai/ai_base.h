#pragma once

#include "engine/core/handle.h"
#include "engine/core/reflected.h"

namespace tavu {

class Animator;
class Character;

/// A character's battle AI. `Character::SetAI` makes one by its reflected type name.
class AIBase : public Reflected {
  TAVU_REFLECTED(AIBase);

  void SetParentChara(Handle<Character> chara);
  Ref<Character> Target() const;
  void SetTarget(const Ref<Character>& target);

  virtual void Run();
  virtual void Stop();
  virtual void Reset();
  virtual void ResetTarget();
  virtual void Die();
  virtual void Release();
  /// A cast begins, and ends.
  void DoAction();
  void StopAction();

  Handle<Animator> animator;
};

}  // namespace tavu
