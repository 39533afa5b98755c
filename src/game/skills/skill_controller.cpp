#include "game/skills/skill_controller.h"

#include "engine/core/reflect.h"
#include "engine/scene/singleton.h"
#include "game/actors/actor.h"
#include "game/actors/navigation_agent.h"
#include "game/ai/ai_base.h"
#include "game/character/character.h"
#include "game/skills/combo.h"
#include "game/skills/skill_asset.h"
#include "shell/scene_pool.h"

namespace tavu {

TAVU_REFLECT(SkillController, Component, IsFinished);
TAVU_REFLECT(SkillInstanceManager, Component);

void SkillController::Cast(const Ref<Character>& caster, const Ref<Character>& target) {
  Caster = caster;
  CastTarget = target;
  if (!caster || caster->IsDead() || (target && !target->OwnerActor)) return Recycle();

  // Not announced as "game_character_cast_skill": that event's listeners all take the skill that is cast.
  OnBeginCast.Raise();
  if (!Caster) return;  // A listener recycled it.
  if (target && target != caster && caster->OwnerActor) caster->OwnerActor->Look(target->OwnerActor, true);
  if (caster->AI()) caster->AI()->DoAction();
  if (const Handle<AINaviationAgent> agent = caster->AINaviAgent()) agent->Disable();
  caster->skillCombo().Checked = false;
  IsFinished = false;
  // The asset's behaviours are prototypes that act only within a skill built from it, so the cast ends here.
}

void SkillController::Recycle() {
  SkillData = nullptr;
  Caster = nullptr;
  CastTarget = nullptr;
  ScenePool::ReturnObjectToPool(&Object());
  SkillInstanceManager::Instance().RemoveSkill(Handle<SkillController>(this));
}

SkillInstanceManager& SkillInstanceManager::Instance() {
  return Singleton<SkillInstanceManager>::FindOrCreate("SkillInstanceManager");
}

void SkillInstanceManager::OnStarted() { Singleton<SkillInstanceManager>::Claim(*this); }

}  // namespace tavu
