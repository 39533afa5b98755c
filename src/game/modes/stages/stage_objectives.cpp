/*
 * Drives stage goals from the kills that ActorManager announces. Constructing an objective
 * subscribes it and completing it unsubscribes it; in between, each monster killed for good is
 * passed to the subclass, which decides whether it counts.
 */
#include "game/modes/stages/stage_objectives.h"

#include "game/actors/actor_manager.h"
#include "game/character/monster.h"
#include "game/modes/game_mode_base.h"
#include "game/skills/damage.h"
#include "game/skills/skill.h"

namespace tavu {

StageObjective::StageObjective() {
  ActorManager::Instance().OnCharacterKilled.Add(this, [this](const DamageEventArgs& args) {
    if (args.DamageTarget.As<Monster>() && !IsReviving(*args.DamageTarget)) OnMonsterKilled(args);
  });
}

void StageObjective::CompleteProgress() {
  // Unsubscribed before the base class completes, so a kill that follows from the completion can't
  // count again.
  ActorManager::Instance().OnCharacterKilled.RemoveAll(this);
  CommonObjective::CompleteProgress();
}

StgObjKillMonster::StgObjKillMonster(int totalAmount) {
  ObjectiveType = EStageObjectiveType::KillMonster;
  CommonObjective::SetCompleteValue(totalAmount);
}

void StgObjKillMonster::UpdateProgress() {
  TriggerObjectiveUpdate();
  if (Progress() >= CompleteValue()) CompleteProgress();
}

void StgObjKillMonster::OnMonsterKilled(const DamageEventArgs& args) {
  const Ref<Skill> skill = args.damage ? args.damage->SourceSkill : nullptr;
  if (skill && skill->Caster() && skill->Caster()->ActorAlignment() == Alignment::Player) SetProgress(Progress() + 1);
}

void StgObjKillBoss::OnMonsterKilled(const DamageEventArgs& args) {
  // The cast can't come back empty: the subscription passes on only monsters.
  if (args.DamageTarget.As<Monster>()->BossId == BossId) CompleteProgress();
}

}  // namespace tavu
