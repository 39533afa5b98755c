#include "game/skills/behaviours/active_next_skill_behaviour.h"

#include "engine/core/reflect.h"
#include "game/character/character.h"
#include "game/events.h"
#include "game/skills/skill.h"
#include "game/skills/skill_manager.h"
#include "shell/notify_mgr.h"

namespace tavu {

TAVU_REFLECT(ActiveNextSkillBehaviour, SkillBehaviour, NextSkillId, ActiveTime, CastCount);

void ActiveNextSkillBehaviour::DescribeParameters(GameParameters& parameters) {
  parameters.Add("NextSkillId", NextSkillId);
  parameters.Add("ActiveTime", ActiveTime);
  parameters.Add("CastCount", CastCount);
  SkillBehaviour::DescribeParameters(parameters);
}

void ActiveNextSkillBehaviour::DoPerform() {
  SkillBehaviour::DoPerform();
  if (const Ref<Character> caster = Caster()) {
    if (caster->IsLocalPlayer()) NotifyMgr::Broadcast(Events::GamePlayerActiveNextSkill, ParentSkill());
    if (ActiveTime > 0) OpenNextSkill(caster);
  }
  TriggerBehaviourFinishEvent();
}

void ActiveNextSkillBehaviour::OpenNextSkill(const Ref<Character>& caster) {
  const Ref<Skill> skill = ParentSkill();
  SkillManager& skills = caster->SkillMgr();
  const Ref<Skill> next = skills.skillBag().AddSkill(NextSkillId);
  if (!next) return;
  const Ref<Skill> equipped = skills.activeEquipBag().GetSkillById(skill->Id(), true);
  // A skill and its runes share the follow-up, which must hand the slot back to the one that is switched off here.
  // That is a template, since the cast goes back to its pool before the window closes.
  const Ref<Skill> opener = equipped ? equipped : skills.FindSkillOrRune(skill->Id());
  if (opener && opener != next) {
    next->ParentSkill = opener;
    // A follow-up that opens another comes back only through its own window.
    if (opener->BaseType != SkillBaseType::NextSkill) next->ParentSkillId = opener->Id();
  }
  skill->NextSkill = next;
  next->IsActive = true;
  next->SetCaster(caster);
  next->ActiveNextSkill(ActiveTime, CastCount);

  if (!equipped) return;
  equipped->NextSkill = next;
  equipped->IsActive = false;
  if (const Ref<Skill>& rune = equipped->RuneSkill()) rune->IsActive = true;
}

}  // namespace tavu
