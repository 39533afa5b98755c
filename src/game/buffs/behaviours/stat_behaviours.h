#pragma once

#include <utility>
#include <vector>

#include "game/buffs/behaviours/buff_behaviour.h"
#include "game/skills/behaviours/skill_control.h"

namespace tavu {

class Player;
class StatModifier;

/// How a link's factor meets the value. `None` multiplies too.
TAVU_ENUM(SkillLinkMethod, None, Multiple, Add);
TAVU_ENUM(ModifyApplyDamageType, None, LimitToMaxHealthRate, Multiply);

/// Holds one modifier on a stat of the owner. It doesn't slow an owner who is invincible or immune to control.
class ModifyStatBehaviour final : public BuffBehaviour {
  TAVU_REFLECTED(ModifyStatBehaviour);

  void Prepare() override;
  void StopBehaviour(bool instant) override;
  bool IsControlBehaviour() const override;
  void OnAfterLoad() override;
  void DescribeParameters(GameParameters& parameters) override;

  ActorStatType StatType = ActorStatType::None;
  StatModifierType ModifyStatMethod = StatModifierType::None;
  float ModifyValue = 0;
  /// Fills the vital afterwards.
  bool SetToMax = false;

  /// The factor is `LinkValue` times the owner's stat `SubLinkType`, or times the seconds gone by.
  SkillLinkType LinkType = SkillLinkType::None;
  SkillLinkMethod LinkMethod = SkillLinkMethod::None;
  float LinkValue = 1;
  ActorStatType SubLinkType = ActorStatType::None;
  /// How a linked vital is read.
  ActorStatValueType StatValueType = ActorStatValueType::None;
  ValueModifyType ValueExtend = ValueModifyType::None;
  /// Follows the linked stat as it changes.
  bool UpdateWithStat = false;
  /// The step of a time link, and the time at which it stops growing; 0 for never.
  float LinkTimeInterval = 0;
  float LinkTimeMax = 0;

 private:
  void DoPerform() override;
  void Release() override;
  void ResetBehaviour() override;
  void UpdateBehaviour();
  void ApplyModifier(Character& owner);
  float LinkFactor(Character& owner) const;
  void FollowLinkedStat(bool follow);
  Routine TimeJob();

  Ref<StatModifier> modifier_;
  Handle<Job> timeJob_;
  float timeCount_ = 0;
  bool isUpdating_ = false;
};

/// At a timing before damage is applied, changes that damage once for each of its targets.
class ModifyApplyDamageBehaviour final : public BuffBehaviour {
  TAVU_REFLECTED(ModifyApplyDamageBehaviour);

  void DescribeParameters(GameParameters& parameters) override;

  ModifyApplyDamageType ApplyType = ModifyApplyDamageType::None;
  /// The factor, or the share of the target's maximum health.
  float LinkValue = 0;

 private:
  void DoPerform() override;
  float Modified(float value, Character& target) const;
};

/// Gives a player a share of the main attribute of each pet in a slot.
class ModifyPetAttrBehaviour final : public BuffBehaviour {
  TAVU_REFLECTED(ModifyPetAttrBehaviour);

  void DescribeParameters(GameParameters& parameters) override;

  float ModifyValue = 0;

 private:
  void DoPerform() override;
  void Release() override;
  void OnPetUpdate();
  /// Both return whether they changed anything.
  bool RemoveModifiers();
  bool AddModifiers();

  Handle<Player> parentPlayer_;
  std::vector<std::pair<ActorStatType, Ref<StatModifier>>> mods_;
};

}  // namespace tavu
