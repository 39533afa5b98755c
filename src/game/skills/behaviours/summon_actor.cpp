/*
 * Summons a monster near the caster and makes the caster its master. SpawnActor creates it with
 * the master's alignment, gives it its place, AI and level while its navigation is stopped, and
 * only then starts navigation and AI. The behaviour reports its finish right after, whether or not
 * a monster came out.
 */
#include "game/skills/behaviours/summon_actor.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/actors/effects/effect_manager.h"
#include "game/actors/navigation_agent.h"
#include "game/ai/ai_base.h"
#include "game/character/character_states.h"
#include "game/character/entity_level.h"
#include "game/character/monster.h"
#include "game/character/stats/character_stats.h"

namespace tavu {

TAVU_REFLECT(SummonActor, SkillBehaviour, MonsterId, MonsterLevel, AddMasterLevel, Radius, Life, SummonEffect);

void SummonActor::DoPerform() {
  SkillBehaviour::DoPerform();
  // SpawnActor places the summon around its master's body, so without one nothing is summoned.
  if (CasterActor()) SpawnActor(Caster());
  TriggerBehaviourFinishEvent();
}

void Summons::SpawnActor(const Ref<Character>& master) const {
  ActorManager& actors = ActorManager::Instance();
  const Handle<Actor> actor = actors.CreateMonster(MonsterId, false, master->ActorAlignment());
  if (!actor) return LogError("Spawn monster fail! Id={}", MonsterId);

  const Ref<Monster> summon = actor->Chara().As<Monster>();
  summon->CharaStates().AddState(CharacterStateType::NoTarget, nullptr);
  actors.AddMonster(summon);
  summon->SetMaster(master);
  summon->SetLife(Life);
  actor->aiNaviAgent()->Stop(nullptr, true);
  summon->SetPosition(master->OwnerActor->GetRandomPositionAround(Radius));
  summon->SetAI(master->CharaType() == CharacterType::Player ? "AI_Pet" : "AI_MonsterNormal");

  // A MonsterLevel of 2 with AddMasterLevel under a level 10 master gives 12; a sum of 0 or less
  // becomes 1.
  const int level = std::max(1, MonsterLevel + (AddMasterLevel ? master->Level().Level() : 0));
  summon->Level().SetLevel(level);
  summon->Stats().SetCharacterLevel(level);

  actor->aiNaviAgent()->ResetAndStart();
  actor->Init();
  if (summon->AI()) summon->AI()->Run();
  if (!SummonEffect.empty()) {
    EffectManager::Instance().SpawnEffect(SummonEffect, actor->Position(), actor->GetTransform().Rotation());
  }
}

}  // namespace tavu
