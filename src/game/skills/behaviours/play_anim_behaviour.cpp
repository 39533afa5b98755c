/*
 * Plays the cast's animation and uses it as the clock for the rest of the skill. `DoPerform`
 * starts two independent jobs: `Strike` raises the next timings after their delays, and `Play`
 * waits out `AnimLength` and then finishes the behaviour. For a sing, `Play` also raises the
 * begin, success and end events. The job handles double as state, since `StopPerform` breaks off
 * an animation only while `animPlayJob_` is set.
 */
#include "game/skills/behaviours/play_anim_behaviour.h"

#include <algorithm>

#include "engine/core/reflect.h"
#include "game/actors/actor.h"
#include "game/character/animation_manager.h"
#include "game/character/character.h"
#include "game/character/stats/character_stats.h"
#include "game/events.h"
#include "game/skills/combo.h"
#include "game/skills/skill.h"
#include "shell/job.h"
#include "shell/notify_mgr.h"

namespace tavu {

TAVU_REFLECT(PlayAnimBehaviour, SkillBehaviour, AnimationName, AnimType, AnimLength, IsTowardsTarget, IsCombo, ComboId,
             NextComboId, ComboTime);

SkillTiming PlayAnimBehaviour::GetNextBehaviourTiming() const {
  return IsSing() ? SkillTiming::SingSuccess : SkillBehaviour::GetNextBehaviourTiming();
}

bool PlayAnimBehaviour::IsNormalAttack() const { return ParentSkill()->Type() == SkillType::NormalAttck; }

// Without the base action: the strikes stand in for its next-timing job.
void PlayAnimBehaviour::DoPerform() {
  const Ref<Skill> skill = ParentSkill();
  const Ref<Character> caster = Caster();
  SkillCombo& combo = caster->skillCombo();
  // A combo step that is not due completes here, before any event, count or job. If the combo
  // expects 2, the steps 1 and 3 leave and step 2 goes on, provided that `Checked` is still false.
  if (IsCombo && (combo.Checked || ComboId != combo.NextComboId())) {
    BehaviourState = SkillBehaviourState::Completed;
    return;
  }

  BehaviourState = SkillBehaviourState::Performing;
  if (AnimType == SkillAnimationType::None || AnimType == SkillAnimationType::Normal) {
    NotifyMgr::Broadcast(Events::GameCharacterDoCastSkill, skill);
  }
  ++PerformedCount;
  PerformSubBehaviourByTiming(SkillTiming::Beginning);
  if (!IsRunning()) return;  // One of them has stopped the cast.

  // This must precede `Play`, because the fitting rewrites `AnimLength`. A speed of 2 halves the
  // first strike's delay and the combo window, while the interval between later strikes stays as
  // it is.
  const float speed = IsNormalAttack() ? FitToAttackSpeed(*caster) : 1;
  if (IsCombo) combo.BeginCombo(*skill, ComboId, NextComboId, ComboTime / speed);
  if (IsTowardsTarget && CastTarget() && CasterActor()) CasterActor()->Look(CastTarget()->OwnerActor, false);
  if (!AnimationName.empty()) caster->AnimationMgr().PlayAnimation(AnimationName);
  if (IsTriggerNextTiming) RestartJob(animStrikeJob_, Strike(NextTimingDelay / speed));
  if (AnimLength > 0) RestartJob(animPlayJob_, Play());
}

float PlayAnimBehaviour::FitToAttackSpeed(Character& caster) {
  const Ref<ActorAttribute>& stat = caster.Stats().GetStat(ActorStatType::AttackSpeed);
  const float attackSpeed = stat ? std::max(0.0f, stat->StatValue()) : 0;
  // With a base of 1 and a stat of 2 the rate is 2: a combo step of 1.2 seconds shrinks to 0.6,
  // and any other attack lasts 1 / 2 = 0.5. Without a stat or a positive base the rate is 1.
  const float rate = stat && stat->BaseValueRaw() > 0 ? attackSpeed / stat->BaseValueRaw() : 1;
  // The length is kept from the first fit, so that repeated casts do not divide one that has
  // already been fitted.
  if (!baseAnimLength_) baseAnimLength_ = AnimLength;
  if (attackSpeed > 0) AnimLength = IsCombo ? *baseAnimLength_ / rate : 1 / attackSpeed;
  // A slow attacker's animation is not slowed down: at a rate of 0.5 a combo step's length
  // doubles, but the speed stays 1.
  const float speed = std::max(rate, 1.0f);
  caster.AnimationMgr().SetAttackSpeed(speed);
  return speed;
}

Routine PlayAnimBehaviour::Strike(float firstWait) {
  // A count of 0 still means one strike. With a count of 3, a first wait of 0.2 and an interval of
  // 0.5, they fall at 0.2, 0.7 and 1.2 seconds.
  const int strikeCount = NextTimingCount != 0 ? NextTimingCount : 1;
  for (int striked = 0; striked < strikeCount; ++striked) {
    co_await WaitSeconds(striked == 0 ? firstWait : NextTimingInterval);
    TriggerAnimationStrike();
  }
}

void PlayAnimBehaviour::TriggerAnimationStrike() {
  // A normal attack whose target is gone or dead stops the whole skill instead of striking. Other
  // skills strike regardless.
  if (!IsNormalAttack() || (CastTarget() && !CastTarget()->IsDead())) return TriggerNextTiming();
  Caster()->AnimationMgr().Stun(true);
  ParentSkill()->StopCast();
}

Routine PlayAnimBehaviour::Play() {
  if (IsSing()) TriggerSingBeginEvent();
  co_await WaitSeconds(AnimLength);
  animPlayJob_.Reset();  // From here on a stop has no animation to break off.
  if (IsSing()) {
    Caster()->AnimationMgr().Sing(AnimationName, false);
    TriggerSingSuccessEvent();
    TriggerSingEndEvent();
  }
  StopFacing();
  // The events above can stop the behaviour, which must not then finish as well.
  if (IsRunning()) TriggerBehaviourFinishEvent();
}

void PlayAnimBehaviour::TriggerSingBeginEvent() {
  Caster()->AnimationMgr().Sing(AnimationName, true);
  NotifyMgr::Broadcast(Events::GameCharaBeginSing, SkillBehaviourArgs{RefTo(this)});
  PerformSubBehaviourByTiming(SkillTiming::SingBegin);
  ParentSkill()->OnBehaviourSingBegin(*this);
}

void PlayAnimBehaviour::TriggerSingSuccessEvent() {
  NotifyMgr::Broadcast(Events::GameCharaSingSuccess, SkillBehaviourArgs{RefTo(this)});
  ParentSkill()->OnSingSuccessCallback(*this);
}

void PlayAnimBehaviour::TriggerSingEndEvent() {
  NotifyMgr::Broadcast(Events::GameCharaEndSing, SkillBehaviourArgs{RefTo(this)});
  PerformSubBehaviourByTiming(SkillTiming::SingEnd);
  ParentSkill()->OnBehavoiurSingEnd(*this);
}

void PlayAnimBehaviour::StopFacing() {
  if (const Handle<Actor> actor = CasterActor()) actor->Look(nullptr, true);
}

void PlayAnimBehaviour::StopPerform() {
  if (IsTowardsTarget) StopFacing();
  // Read before the job is killed, as the handle is what tells that the animation was still going.
  const bool wasPlaying = static_cast<bool>(animPlayJob_);
  Job::Kill(animPlayJob_);
  if (const Ref<Character> caster = Caster(); caster && wasPlaying) {
    if (IsSing()) {
      caster->AnimationMgr().Sing(AnimationName, false);
      // A sing that is broken off gets its end event but no success event.
      TriggerSingEndEvent();
    } else {
      caster->AnimationMgr().Stun(true);
    }
  }
  Job::Kill(animStrikeJob_);
  SkillBehaviour::StopPerform();
}

void PlayAnimBehaviour::ClearJobs() {
  Job::Kill(animPlayJob_);
  Job::Kill(animStrikeJob_);
  SkillBehaviour::ClearJobs();
}

void PlayAnimBehaviour::Recycle() {
  // Stopping comes before the reset, so a sing recycled halfway still ends properly for its
  // listeners.
  if (BehaviourState == SkillBehaviourState::Performing || animPlayJob_ || animStrikeJob_) StopPerform();
  baseAnimLength_.reset();
  SkillBehaviour::Recycle();
}

}  // namespace tavu
