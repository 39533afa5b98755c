/*
 * Turns hits, heals and deaths into changes of the health vital, signals and timed jobs. A hit
 * enters through `ApplyDamage`, drains the shield before health and, once health is empty, credits
 * the killer and goes on to `Die`. From there the body is stopped, and either a revival job starts
 * or the death becomes final. Recovery, revival and deletion each keep a job handle in `life_`,
 * and starting one kills its predecessor, so two of a kind never compete. Signals run listeners in
 * the middle of these steps, so state is checked again after them.
 */
#include <algorithm>

#include "engine/core/time.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/actors/audio/audio_manager.h"
#include "game/actors/effects/effect_manager.h"
#include "game/actors/navigation_agent.h"
#include "game/ai/ai_base.h"
#include "game/buffs/buff.h"
#include "game/character/animation_manager.h"
#include "game/character/character.h"
#include "game/character/character_database.h"
#include "game/character/character_states.h"
#include "game/character/stats/character_stats.h"
#include "game/events.h"
#include "game/modes/conversation_manager.h"
#include "game/skills/cool_down.h"
#include "game/skills/damage.h"
#include "game/skills/skill.h"
#include "game/skills/skill_manager.h"
#include "shell/job.h"
#include "shell/notify_mgr.h"

namespace tavu {
namespace {

// From the return of health until the AI runs again.
constexpr float kRisingSeconds = 1;

Ref<ActorVital> HealthOf(Character& chara) { return chara.Stats().CreateOrGetVital(ActorStatType::Health); }

Ref<ReviveState> ReviveStateOf(Character& chara) {
  return chara.CharaStates().GetState(CharacterStateType::Revive).As<ReviveState>();
}

// Both results come from `held`, read before the shield changes. A shield of 30 against a hit of
// 50 ends at 0 and leaves 20 in the record; against a hit of 10 it keeps 20 and leaves 0.
void AbsorbWithShield(ActorVital& shield, Damage& damage) {
  const float held = shield.CurrentValue();
  if (held <= 0) return;
  shield.SetCurrentValue(std::max(held - damage.DamageValue, 0.0f));
  damage.DamageValue = std::max(damage.DamageValue - held, 0.0f);
}

}  // namespace

// Setting the same skill again raises nothing. While both signals run, `CurrentSkill` still
// returns the old skill, as the member is assigned last.
void Character::SetCurrentSkill(const Ref<Skill>& skill) {
  if (skill == life_.currentSkill) return;
  const Ref<Skill> next = skill;
  if (life_.currentSkill) OnEndCastSkill.Raise({life_.currentSkill});
  if (next) OnCastSkill.Raise({next});
  life_.currentSkill = next;
}

void Character::StopCurrentSkill() {
  // The local reference keeps the skill alive through `StopCast`, even if that call empties the
  // member. In that case the next line finds nothing to change and raises no second end event.
  if (const Ref<Skill> skill = life_.currentSkill) skill->StopCast();
  SetCurrentSkill(nullptr);
}

float Character::AttackRange() {
  // 0 means not read yet, so a skill whose range is 0 is asked on each call. Reading
  // `parts_.skills` directly avoids making a skill manager just for this question.
  if (life_.attackRange == 0 && parts_.skills && parts_.skills->DefaultSkill()) {
    life_.attackRange = parts_.skills->DefaultSkill()->CastRange();
  }
  return life_.attackRange;
}

void Character::Attack() {
  if (!IsActive || CurrentSkill() || !SkillMgr().DefaultSkill()) return;
  const Ref<Skill> skill = SkillMgr().DefaultSkill()->Clone();
  if (!skill) return;
  const Ref<Character> self = RefTo(this);
  const Ref<Character> target = ActorManager::Instance().GetClosestTarget(*this, skill);
  // The conditions are checked on a clone that already knows its caster and target. A clone that
  // fails them is recycled here, since it is never cast.
  skill->SetCaster(self);
  skill->SetCastTarget(target);
  if (skill->CheckConditions()) {
    skill->Cast(self, target);
  } else {
    skill->Recycle();
  }
}

void Character::ApplyDamage(const Ref<Damage>& damage) {
  if (Recycled()) return;
  LastApplyDamage = damage;
  // Comes before the health check, so even a hit that changes nothing ends a running recovery.
  Job::Kill(life_.recoverJob);
  const Ref<ActorVital> health = HealthOf(*this);
  // A heal can't raise the dead, and negative amounts are dropped. An amount of 0 passes and still
  // reaches the listeners.
  if (!(health->CurrentValue() > 0 && damage->DamageValue >= 0)) return;

  if (damage->DamageType == SkillDamageType::Heal) {
    health->SetCurrentValue(health->CurrentValue() + damage->DamageValue);
  } else {
    AbsorbWithShield(*Stats().CreateOrGetVital(ActorStatType::Shield), *damage);
    health->SetCurrentValue(health->CurrentValue() - damage->DamageValue);
  }

  if (OwnerActor) {
    const int shownHealth = TruncateToInt(health->CurrentValue());
    UpdateHealthBar();
    AnimationMgr().SetHealth(shownHealth);
    NotifyMgr::Broadcast(Events::GameActorHpShoworhide, OwnerActor, true);
    NotifyMgr::Broadcast(Events::GameActorHpUpdate, OwnerActor, shownHealth);
  }
  const DamageEventArgs event{damage, RefTo(this)};
  OnTakeDamage.Raise(event);
  if (!IsDead()) return;
  CreditKill(damage);
  OnTargetDead.Raise(event);
  Die(damage, false);
}

void Character::CreditKill(const Ref<Damage>& damage) {
  Ref<Character> killer;
  // A skill takes precedence over a buff as the source. With neither, or with a caster that is
  // gone, nobody is credited.
  if (damage->SourceSkill) {
    killer = damage->SourceSkill->Caster();
  } else if (damage->SourceBuff) {
    killer = damage->SourceBuff->Caster();
  }
  if (killer) killer->TriggerKillCharacter(damage, RefTo(this));
}

bool Character::IsDead() const {
  // Without stats a character counts as dead. `Stats()` isn't used, because it would make them.
  if (life_.recycled || life_.recycling || !parts_.stats) return true;
  const auto* health = static_cast<const ActorVital*>(parts_.stats->GetStat(ActorStatType::Health).Get());
  return !health || health->IsEmpty();
}

bool Character::Die(const Ref<Damage>& damage, bool instantRemove) {
  if (life_.recycling || life_.recycled || life_.dying || IsDeleted || IsRealDead) return true;
  // A death while a revival is pending gets this far, because `IsRealDead` is still false then.
  // The old countdown is dropped and the death is handled anew.
  Job::Kill(life_.reviveJob);
  Job::Kill(life_.recoverJob);
  IsKilled = static_cast<bool>(damage);

  // A listener may answer by killing everybody on the field, or by recycling this character.
  const CharacterEventArgs event{RefTo(this)};
  // Makes a nested `Die` from a listener return at the guard above instead of announcing the death
  // twice.
  life_.dying = true;
  Guarded("game_character_die", [&] {
    NotifyMgr::Broadcast(Events::GameCharacterDie, event);
    OnCharacterDie.Raise(event);
  });
  life_.dying = false;
  // Going on would let the getters in `StopBody` make new parts for an object that has already
  // been recycled.
  if (life_.recycled) return true;

  StopBody();
  // Has to be asked before `ShowDeath`, which clears the states.
  if (CharaStates().HasState(CharacterStateType::Revive)) {
    Revive();
    return false;
  }
  if (!instantRemove) ShowDeath();
  IsRealDead = true;
  return true;
}

void Character::StopBody() {
  StopCurrentSkill();
  HideHealthBar();
  // Needed for deaths without a hit, such as the master's, where health may still be above 0.
  HealthOf(*this)->SetCurrentValue(0);
  if (parts_.ai) {
    parts_.ai->Die();
    if (parts_.conversations) parts_.conversations->Stop();
  }
  if (const Handle<AINaviationAgent> agent = AINaviAgent()) {
    agent->Stop(nullptr, true);
    agent->Release();
    AnimationMgr().Die();
  }
}

void Character::ShowDeath() {
  if (OwnerActor && !DeathEffectName.empty()) {
    EffectManager::Instance().SpawnEffect(DeathEffectName, OwnerActor->Center(), OwnerActor->GetTransform().Rotation());
  }
  if (OwnerActor && !DeathSE.empty()) AudioManager::Instance().PlaySE(DeathSE, OwnerActor->Center());
  CharaStates().Clear();
  if (parts_.coolDowns) parts_.coolDowns->Clear();
}

void Character::Recover(float time) {
  Job::Kill(life_.recoverJob);
  if (time > 0) {
    life_.recoverJob = Job::Make(RecoverOver(time));
  } else {
    HealthOf(*this)->SetToMax();
  }
}

Routine Character::RecoverOver(float time) {
  co_await NextFrame();
  // The rate is based on the full value, not on what is missing: 200 over 4 seconds gives 50 a
  // second, or 5 in a frame of 0.1. The last line makes up for any shortfall.
  const float rate = HealthOf(*this)->StatValue() / time;
  for (float passed = 0; passed < time;) {
    passed += Time::Delta();
    const Ref<ActorVital> health = HealthOf(*this);
    health->SetCurrentValue(health->CurrentValue() + rate * Time::Delta());
    co_await NextFrame();
  }
  HealthOf(*this)->SetToMax();
}

void Character::Revive() {
  Job::Kill(life_.reviveJob);
  life_.reviveJob = Job::Make(ReviveAfterDelay());
}

Routine Character::ReviveAfterDelay() {
  // Held across the waits and through `DoRevive`, which clears the collection it came from. The
  // two delays add up: 2 and 3 seconds mean health returns after 5.
  const Ref<ReviveState> state = ReviveStateOf(*this);
  if (!state) co_return;
  if (DieDisappearDelay() > 0) co_await WaitSeconds(DieDisappearDelay());
  if (state->ReviveDelay > 0) co_await WaitSeconds(state->ReviveDelay);
  DoRevive(*state);
  co_await WaitSeconds(kRisingSeconds);
  DoReviveEnd();
}

void Character::DoRevive(const ReviveState& state) {
  if (OwnerActor) {
    const Transform& body = OwnerActor->GetTransform();
    if (!state.ReviveEffect.empty()) {
      EffectManager::Instance().SpawnEffect(state.ReviveEffect, body.Position(), body.Rotation(), &body.Object());
    }
    if (!state.SoundEffect.empty()) AudioManager::Instance().PlaySE(state.SoundEffect, body.Position());
  }
  const Ref<ActorVital> health = HealthOf(*this);
  // A full value of 500 and a rate of 0.3 give 150. From here on hits count again, though the AI
  // is not yet running; a death in that gap kills this job before `DoReviveEnd`.
  health->SetCurrentValue(health->StatValue() * state.ReviveHealthRate);
  UpdateHealthBar();
  AnimationMgr().Revive();
  CharaStates().Clear();
}

void Character::DoReviveEnd() {
  // Matters when `Revive` is called after a final death; until this is reset, `Die` returns at
  // once.
  IsRealDead = false;
  // Dying switched the agent off.
  if (OwnerActor) AINaviAgent()->ResetAndStart();
  if (parts_.ai) parts_.ai->Run();
}

float Character::DieDisappearDelay() const { return CharaAsset ? CharaAsset->DieDisappearDelay : 0; }

void Character::DeleteAfter(float seconds) {
  // The latest call wins, even if it asks for a longer delay. A recycled character gets no new
  // job, so its next life doesn't start with a deletion pending.
  Job::Kill(life_.deleteJob);
  if (!life_.recycled) life_.deleteJob = Job::Make(DeleteLater(seconds));
}

Routine Character::DeleteLater(float seconds) {
  if (seconds > 0) co_await WaitSeconds(seconds);
  IsDeleted = true;
}

}  // namespace tavu
