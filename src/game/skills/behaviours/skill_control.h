#pragma once

#include "game/skills/behaviours/skill_behaviour.h"
#include "game/skills/cool_down.h"

namespace tavu {

class StatModifier;
struct DamageEventArgs;

/// Switches an equipped skill on or off.
class ActiveSkillBehaviour final : public SkillBehaviour {
  TAVU_REFLECTED(ActiveSkillBehaviour);

  /// 0 for its own skill.
  int SkillId = 0;
  bool IsDisable = false;

 private:
  void DoPerform() override;
};

/// Shortens its targets' cooldowns. It never finishes.
class ChangeCoolDownBehaviour final : public SkillBehaviour {
  TAVU_REFLECTED(ChangeCoolDownBehaviour);

  void DescribeParameters(GameParameters& parameters) override;

  /// Below 1 for every skill.
  int CoolDownSkillId = 0;
  float TimeReduce = 0;

 private:
  void DoPerform() override;
};

/// Starts a cooldown on the caster, under the id of its skill or of the skill that a rune stands for.
class SkillCoolDownBehaviour final : public SkillBehaviour {
  TAVU_REFLECTED(SkillCoolDownBehaviour);

  void DescribeParameters(GameParameters& parameters) override;

  CoolDownType CDType = CoolDownType::None;
  float Duration = 0;

 private:
  void DoPerform() override;
};

TAVU_ENUM(SkillLinkType, None, Stats, Time);

/// Modifies a stat of its targets until its skill ends. It never finishes.
class ModifySkillStatsBehaviour final : public SkillBehaviour {
  TAVU_REFLECTED(ModifySkillStatsBehaviour);

  void DescribeParameters(GameParameters& parameters) override;
  void StopPerform() override;
  void OnSkillEnd() override { RemoveStats(); }
  void Reset() override;
  void Recycle() override;

  ActorStatType StatType = ActorStatType::None;
  StatModifierType ModifyStatMethod = StatModifierType::None;
  float ModifyValue = 0;
  /// Also fills a vital.
  bool SetToMax = false;
  /// `Stats` scales the value by `LinkValue` times the target's `SubLinkType`; health counts as its share.
  SkillLinkType LinkType = SkillLinkType::None;
  ActorStatType SubLinkType = ActorStatType::None;
  /// Concerns only health.
  ValueModifyType ValueExtend = ValueModifyType::None;
  float LinkValue = 1;

 private:
  struct Holder {
    Handle<Character> target;
    Handle<StatModifier> modifier;
  };

  void OnAfterLoad() override;
  void DoPerform() override;
  float LinkFactor(Character& target) const;
  void RemoveStats();

  std::vector<Holder> holders_;
};

/// Adds the damage that its skill reports to the skill's saved value, until it is stopped.
class SkillSaveValueBehaviour final : public SkillBehaviour {
  TAVU_REFLECTED(SkillSaveValueBehaviour);

  void ClearEvents() override;

 private:
  void DoPerform() override;
  void OnSkillMadeDamageCallback(const DamageEventArgs& args);
};

}  // namespace tavu
