/*
 * Lets a skill change whether a skill is active, cooldowns, stats and its own saved value. Each
 * DoPerform runs the base step first, which marks the behaviour performing, and then acts on the
 * caster, the targets or the parent skill. ModifySkillStatsBehaviour and SkillSaveValueBehaviour
 * leave something in place, modifiers on the targets or a listener on the skill, so stopping or
 * resetting them has to take it away again.
 */
#include "game/skills/behaviours/skill_control.h"

#include "engine/core/reflect.h"
#include "game/character/character.h"
#include "game/character/stats/character_stats.h"
#include "game/skills/damage.h"
#include "game/skills/skill.h"
#include "game/skills/skill_manager.h"
#include "game/skills/value_source.h"

namespace tavu {

TAVU_REFLECT(ActiveSkillBehaviour, SkillBehaviour, SkillId, IsDisable);
TAVU_REFLECT(ChangeCoolDownBehaviour, SkillBehaviour, CoolDownSkillId, TimeReduce);
TAVU_REFLECT(SkillCoolDownBehaviour, SkillBehaviour, CDType, Duration);
TAVU_REFLECT(ModifySkillStatsBehaviour, SkillBehaviour, StatType, ModifyStatMethod, ModifyValue, SetToMax, LinkType,
             SubLinkType, ValueExtend, LinkValue);
TAVU_REFLECT(SkillSaveValueBehaviour, SkillBehaviour);

void ActiveSkillBehaviour::DoPerform() {
  SkillBehaviour::DoPerform();
  if (const Ref<Character> caster = Caster()) {
    const int id = SkillId != 0 ? SkillId : ParentSkill()->Id();
    if (const Ref<Skill> skill = caster->SkillMgr().activeEquipBag().GetSkillById(id, true))
      skill->IsActive = !IsDisable;
  }
  TriggerBehaviourFinishEvent();
}

void ChangeCoolDownBehaviour::DescribeParameters(GameParameters& parameters) {
  parameters.Add("CoolDownSkillId", CoolDownSkillId);
  parameters.Add("TimeReduce", TimeReduce);
  SkillBehaviour::DescribeParameters(parameters);
}

void ChangeCoolDownBehaviour::DoPerform() {
  SkillBehaviour::DoPerform();
  for (const Ref<Character>& target : GetTargets()) {
    CoolDownCollection& coolDowns = target->CoolDowns();
    if (CoolDownSkillId < 1) {
      coolDowns.ReduceAllSkillCoolDown(TimeReduce);
    } else {
      coolDowns.ReduceCoolDown(coolDowns.GetCoolDown(CoolDownType::Skill, CoolDownSkillId), TimeReduce);
    }
  }
}

void SkillCoolDownBehaviour::DescribeParameters(GameParameters& parameters) {
  parameters.Add("Duration", Duration);
  SkillBehaviour::DescribeParameters(parameters);
}

void SkillCoolDownBehaviour::DoPerform() {
  SkillBehaviour::DoPerform();
  if (Caster()) Caster()->CoolDowns().AddCoolDown(CDType, ParentSkill()->BehaviourCoolDownId(), Duration);
  TriggerBehaviourFinishEvent();
}

void ModifySkillStatsBehaviour::OnAfterLoad() {
  SkillBehaviour::OnAfterLoad();
  // 0 counts as unset; kept as it is, it would scale a linked modifier down to nothing.
  if (LinkValue == 0) LinkValue = 1;
}

void ModifySkillStatsBehaviour::DescribeParameters(GameParameters& parameters) {
  parameters.Add("ModifyValue", ModifyValue);
  parameters.Add("LinkValue", LinkValue);
  SkillBehaviour::DescribeParameters(parameters);
}

void ModifySkillStatsBehaviour::DoPerform() {
  SkillBehaviour::DoPerform();
  // Performing again replaces the earlier modifiers instead of stacking on them.
  RemoveStats();
  for (const Ref<Character>& target : GetTargets()) {
    CharacterStats& stats = target->Stats();
    if (!stats.ContainStat(StatType)) continue;
    const Ref<StatModifier> modifier =
        StatModifier::CreateInstance(ModifyStatMethod, LinkFactor(*target) * ModifyValue, StatModifierSource::Buff);
    if (!modifier) continue;
    stats.AddModifier(StatType, modifier);
    if (const Ref<ActorVital> vital = stats.GetVital(StatType); vital && SetToMax) vital->SetToMax();
    stats.UpdateStatModifiers(StatType);
    holders_.push_back({target.Get(), modifier.Get()});
  }
}

// Gives 1, and so the plain ModifyValue, without a Stats link or when the stat can't be read. For
// a stat other than health, a maximum of 200 with a LinkValue of 0.01 gives 2, so a ModifyValue of
// 10 becomes 20. The factor is worked out once for each target when the behaviour performs.
float ModifySkillStatsBehaviour::LinkFactor(Character& target) const {
  if (LinkType != SkillLinkType::Stats) return 1;
  const bool isHealth = SubLinkType == ActorStatType::Health;
  const auto value = ReadStat(target, SubLinkType, isHealth ? ActorStatValueType::Ratio : ActorStatValueType::MaxValue);
  if (!value) return 1;
  // The field ModifyValue hides the free function of that name, hence the qualified call.
  return (isHealth ? tavu::ModifyValue(*value, ValueExtend) : *value) * LinkValue;
}

void ModifySkillStatsBehaviour::RemoveStats() {
  // The list is emptied before the loop, so a second call finds nothing to remove twice.
  for (const auto& [target, modifier] : std::exchange(holders_, {})) {
    // Clearing a target's stats recycles the modifier too, and then it may be someone else's by now.
    if (!target || !modifier) continue;
    // Keeps the modifier alive through RemoveModifier, so that it can still be recycled after the
    // stat has let go of it.
    const Ref<StatModifier> held = RefTo(modifier.Get());
    target->Stats().RemoveModifier(StatType, held, true);
    held->Recycle();
  }
}

void ModifySkillStatsBehaviour::StopPerform() {
  RemoveStats();
  SkillBehaviour::StopPerform();
}

void ModifySkillStatsBehaviour::Reset() {
  RemoveStats();
  SkillBehaviour::Reset();
}

void ModifySkillStatsBehaviour::Recycle() {
  // Comes first, as it goes through the sub-behaviours that the base call gives back.
  StopPerform();
  SkillBehaviour::Recycle();
}

void SkillSaveValueBehaviour::DoPerform() {
  SkillBehaviour::DoPerform();
  // Drops the listener of an earlier perform, or each hit would be added twice.
  ClearEvents();
  if (ParentSkill()) ParentSkill()->OnSkillMadeDamage.Add(this, &SkillSaveValueBehaviour::OnSkillMadeDamageCallback);
}

void SkillSaveValueBehaviour::ClearEvents() {
  if (ParentSkill()) ParentSkill()->OnSkillMadeDamage.RemoveAll(this);
}

void SkillSaveValueBehaviour::OnSkillMadeDamageCallback(const DamageEventArgs& args) {
  if (args.damage->DamageType == SkillDamageType::Heal) return;
  // Each event is truncated on its own: 10.9 and 5.8 add 10 and 5, so 15 and not 16.
  ParentSkill()->SavedValue += TruncateToInt(args.damage->DamageValue);
}

}  // namespace tavu
