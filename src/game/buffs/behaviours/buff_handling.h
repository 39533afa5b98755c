#pragma once

#include "game/buffs/behaviours/buff_behaviour.h"
#include "game/skills/cool_down.h"

namespace tavu {

class BuffContainer;
struct DamageEventArgs;

TAVU_ENUM(BuffSaveValueType, None, DamageTaken, DamageMade, PerformCount, Clear);

/// Gives its targets another buff, from this one's caster and tuned by its input parameters.
class AddNewBuffBehaviour final : public BuffBehaviour {
  TAVU_REFLECTED(AddNewBuffBehaviour);

  void PreloadAssets() override;
  void DescribeParameters(GameParameters& parameters) override;

  int NewBuffId = 0;
  /// Above 0, replaces that buff's own.
  float Duration = 0;
  /// That buff ends with this one.
  bool LinkToSelf = false;

 private:
  void DoPerform() override;
};

/// A frame later, removes from its targets every buff of an id, or else the latest buffs of a type.
class RemoveBuffBehaviour final : public BuffBehaviour {
  TAVU_REFLECTED(RemoveBuffBehaviour);

  void Recycle() override;

  int RemoveId = 0;
  BuffType RemoveBuffType = BuffType::None;
  /// How many different ids of that type; at least one.
  int RemoveCount = 0;

 private:
  void DoPerform() override;
  Routine RemoveJob();
  void RemoveFrom(BuffContainer& buffs) const;

  Handle<Job> removeJob_;
};

/// Keeps a count in the buff's saved value. Damage made by buffs isn't counted.
class SaveValueBehaviour final : public BuffBehaviour {
  TAVU_REFLECTED(SaveValueBehaviour);

  BuffSaveValueType SaveType = BuffSaveValueType::None;

 private:
  void DoPerform() override;
  void Release() override;
  void OnDamage(const DamageEventArgs& args);
};

/// Starts a buff cooldown on the owner, unless it is running. Only a `Constant` one ends with the buff.
class BuffCoolDownBehaviour final : public BuffBehaviour {
  TAVU_REFLECTED(BuffCoolDownBehaviour);

  void DescribeParameters(GameParameters& parameters) override;

  CoolDownPerformType CDPerformType = CoolDownPerformType::None;
  float Seconds = 0;
  /// 0 stands for the buff's id, and so keeps the buff from being added again.
  int CoolDownId = 0;

 private:
  void DoPerform() override;
  void Release() override;

  Ref<CoolDown> coolDown_;
};

}  // namespace tavu
