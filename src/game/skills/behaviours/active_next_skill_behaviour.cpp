#include "game/skills/behaviours/active_next_skill_behaviour.h"

#include "engine/core/reflect.h"
#include "game/character/character.h"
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
    if (caster->IsLocalPlayer()) NotifyMgr::Broadcast("game_player_active_next_skill", ParentSkill());
    if (ActiveTime > 0) OpenNextSkill(caster);
  }
  TriggerBehaviourFinishEvent();
}

void ActiveNextSkillBehaviour::OpenNextSkill(const Ref<Character>& caster) {
  const Ref<Skill> skill = ParentSkill();
  SkillManager& skills = caster->SkillMgr();
  Ref<Skill> next = skills.skillBag().GetSkillById(NextSkillId, true);
  if (!next) {
    next = skills.skillBag().AddSkill(NextSkillId);
    if (!next) return;
    // The cast goes back to its pool before the window closes; the template that it came from stays.
    const Ref<Skill> opener = skills.activeEquipBag().GetSkillById(skill->Id(), true);
    next->ParentSkill = opener ? opener : skills.skillBag().GetSkillById(skill->Id(), true);
  }
  skill->NextSkill = next;
  next->IsActive = true;
  next->SetCaster(caster);
  next->ActiveNextSkill(ActiveTime, CastCount);

  if (const Ref<Skill> equipped = skills.activeEquipBag().GetSkillById(skill->Id(), true)) {
    equipped->NextSkill = next;
    equipped->IsActive = false;
    if (const Ref<Skill>& rune = equipped->RuneSkill()) rune->IsActive = true;
  }
}

}  // namespace tavu
