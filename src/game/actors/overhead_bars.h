// What actors need of the battle HUD. Its components implement these, on the pooled prefabs named below.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/ref.h"

namespace tavu {

class Actor;
class Character;
class Skill;

/// Set by the HUD. Without it, actors fight with no bars over them.
inline bool hasOverheadBars = false;

/// On "HealthBarMulti".
class IHealthBar {
 public:
  /// Follows the health of the actor's character, and may place itself.
  virtual void AttachToActor(Handle<Actor> actor) = 0;
  /// Both let go of the actor and return the bar to its pool; `Detach` also unbinds and refills it.
  virtual void Detach() = 0;
  virtual void Release() = 0;

  /// How many bars are stacked, and whether a loss shakes them.
  virtual void SetBarCount(int count) = 0;
  virtual void SetUseShake(bool useShake) = 0;
  virtual void UpdateBaseColor() = 0;
  virtual void UpdateHealthBar() = 0;

 protected:
  virtual ~IHealthBar() = default;
};

/// On "SkillSingBar": the progress of a channelled cast.
class ISkillSingBar {
 public:
  virtual void SingBegin(const Ref<Skill>& skill) = 0;
  /// Hides itself.
  virtual void OnEnd() = 0;
  /// Returns it to its pool.
  virtual void Recycle() = 0;

 protected:
  virtual ~ISkillSingBar() = default;
};

/// On "SkillPrepareBar": the wait before a sequence skill.
class ISkillPrepareBar {
 public:
  virtual void Init(const Ref<Character>& chara, const Ref<Skill>& skill) = 0;
  /// Returns it to its pool.
  virtual void Recycle() = 0;

 protected:
  virtual ~ISkillPrepareBar() = default;
};

/// On the object named "Gold": the gold won in this battle.
class IGoldCounter {
 public:
  virtual void AddGold(int gold) = 0;

 protected:
  virtual ~IGoldCounter() = default;
};

}  // namespace tavu
