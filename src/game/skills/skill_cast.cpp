/*
 * Runs one cast, from the checks that allow it through its passes to the release of its caster.
 * Cast claims the caster and begins the first pass; behaviours then report back through the
 * callbacks, which perform other behaviours by timing. Once no blocking behaviour is left to wait
 * for, SkillEnd begins another pass or finishes the cast, and AutoDestroy recycles it later.
 * Behaviours and listeners can end the cast from within a call made here, which is why the flags
 * in `life_`, `IsFinished` and `PerformedCount` are looked at again after such calls.
 */
#include "game/events.h"
#include "game/skills/skill.h"

#include <algorithm>

#include "engine/core/scope_exit.h"
#include "engine/core/time.h"
#include "game/actors/actor.h"
#include "game/actors/navigation_agent.h"
#include "game/ai/ai_base.h"
#include "game/character/character.h"
#include "game/character/character_states.h"
#include "game/skills/behaviours/damage_main_and_splash.h"
#include "game/skills/combo.h"
#include "game/skills/cool_down.h"
#include "game/skills/damage.h"
#include "game/skills/skill_calculator.h"
#include "game/skills/skill_condition.h"
#include "game/skills/skill_manager.h"
#include "shell/game_debug.h"
#include "shell/job.h"
#include "shell/notify_mgr.h"

namespace tavu {
namespace {

/// A finished cast is recycled after this many seconds, even if a behaviour isn't done.
constexpr float kAutoDestroyLimit = 30;

// Relies on the order of the enum: the result timings must stay together, with `ResultHit` first
// and `ResultDead` last.
bool IsResultTiming(SkillTiming timing) {
  return timing >= SkillTiming::ResultHit && timing <= SkillTiming::ResultDead;
}

// Outcomes such as `Immune` and `Resist` have no timing of their own, so no behaviour is performed
// for them.
std::optional<SkillTiming> TimingOf(SkillResultType result) {
  switch (result) {
    case SkillResultType::Miss:
      return SkillTiming::ResultMiss;
    case SkillResultType::Dodge:
      return SkillTiming::ResultDodge;
    case SkillResultType::Parry:
      return SkillTiming::ResultParry;
    case SkillResultType::Hit:
      return SkillTiming::ResultHit;
    default:
      return std::nullopt;
  }
}

float BodyRadius(const Character& chara) {
  const Handle<AINaviationAgent> agent = chara.AINaviAgent();
  return agent ? agent->Radius() * chara.ScaleSize : 0;
}

}  // namespace

// Says nothing about distance or cooldown, which CheckCastRange and CheckCoolDown answer. That is
// why a range condition is passed over below instead of being asked.
bool Skill::CheckConditions() {
  const Ref<Character> caster = Caster();
  if (!caster) return false;
  // With the debug switch off, the local player's skills skip every check below, stun and silence
  // included.
  if (!GameDebug::CheckSkillCondition && caster->IsLocalPlayer()) return true;

  const Ref<Skill>& defaultSkill = caster->SkillMgr().DefaultSkill();
  if (defaultSkill && defaultSkill->Id() != Id() && !IsActive) return false;
  const CharacterStateCollection& states = caster->CharaStates();
  if (states.HasState(CharacterStateType::Stun)) return false;
  if (Type() == SkillType::CastSkill && states.HasState(CharacterStateType::Silence)) return false;
  return std::ranges::all_of(graph_.Conditions, [](const Ref<SkillCondition>& condition) {
    return IsNode<SkillConditionRange>(condition) || condition->CheckCondition();
  });
}

// Needs a caster, unless the skill is of a type that has no cooldown to check. The common
// cooldown, the skill's own and, while a bag is active, that of its slot can each hold it back.
bool Skill::CheckCoolDown() const {
  if (Type() != SkillType::CastSkill) return true;
  const CoolDownCollection& running = Caster()->CoolDowns();
  if (running.GetCommonCD() || running.GetCoolDown(CoolDownType::Skill, CoolDownId())) return false;
  SkillManager& skills = Caster()->SkillMgr();
  const EquipableSkillBag& bag = skills.skillBagPVE().IsActive() ? skills.skillBagPVE() : skills.skillBagPVP();
  return !bag.IsActive() || !running.GetCoolDown(CoolDownType::SkillSlot, bag.GetSlotBySkill(Id()));
}

// Starts the cooldown of this skill and of those it was opened from, each with its own length. If
// A opens B and B opens C, casting C starts all three. The walk ends at a normal attack, which
// gets none.
void Skill::DoCoolDown(Character& caster) const {
  SkillManager& skills = caster.SkillMgr();
  const EquipableSkillBag& bag = skills.skillBagPVP().IsActive() ? skills.skillBagPVP() : skills.skillBagPVE();
  // Skills that open each other make the chain a ring.
  std::vector<const Skill*> done;
  for (const Skill* skill = this; skill && skill->Type() != SkillType::NormalAttck; skill = skill->ParentSkill.Get()) {
    if (std::ranges::find(done, skill) != done.end()) return;
    done.push_back(skill);
    caster.CoolDowns().AddCoolDown(CoolDownType::Skill, skill->CoolDownId(), skill->CD());
    if (const int slot = bag.GetSlotBySkill(skill->Id()); slot > 0) {
      caster.CoolDowns().AddCoolDown(CoolDownType::SkillSlot, slot, skill->CD());
    }
  }
}

bool Skill::CheckCastRange() const {
  if (!Caster()) return false;
  if (!CastTarget()) return CastTargetType != SkillTargetType::Single;
  if (!CastTarget()->OwnerActor) return false;
  // The distance is taken between centres, so both body radii are added. With no cast range, a
  // melee range of 2 and two radii of 0.5, the target may be 3 away.
  const float reach = (CastRange() > 0 ? CastRange() : MeleeRange) + BodyRadius(*Caster()) + BodyRadius(*CastTarget());
  return Distance(CastTarget()->Position(), Caster()->Position()) <= reach;
}

bool Skill::CheckAlignment(const Ref<Character>& target) const {
  if (!Caster()) return false;
  if (!target) return true;
  // A target without an alignment is refused by every skill, even one that takes friend and foe
  // alike.
  if (target->ActorAlignment() == Alignment::None) return false;
  const bool isFriend = target->ActorAlignment() == Caster()->ActorAlignment();
  if (skillAlignment == SkillAlignment::Hostile) return !isFriend;
  return skillAlignment != SkillAlignment::Friendly || isFriend;
}

// The caster must not be null. A cast that is refused is recycled at once, so the caller can't go
// on using it without checking.
void Skill::Cast(const Ref<Character>& caster, const Ref<Character>& target) {
  if (caster->CurrentSkill() || (target && !target->OwnerActor) || caster->IsDead()) return Recycle();
  SetCaster(caster);
  SetCastTarget(target);
  life_.isCast = true;

  // Holds the cast while listeners run, so that `life_` can still be read after they have broken
  // it off.
  const Ref<Skill> self = RefTo(this);
  caster->SetCurrentSkill(self);
  OnBeginCast.Raise();
  NotifyMgr::Broadcast(Events::GameCharacterCastSkill, self);
  // A listener may have broken it off.
  if (life_.isStopped || IsInPool()) return;
  if (target && target != caster && caster->OwnerActor) caster->OwnerActor->Look(target->OwnerActor, true);
  for (const Ref<SkillCondition>& condition : graph_.Conditions) {
    if (const auto cost = condition.As<SkillConditionCost>()) cost->DoCost();
  }
  if (caster->AI()) caster->AI()->DoAction();
  if (const Handle<AINaviationAgent> agent = caster->AINaviAgent()) agent->Disable();
  // A skill that leads on to another leaves the cooldown to the last of the chain, whose
  // DoCoolDown goes back over the parents.
  if (NextActiveSkillId == 0) DoCoolDown(*caster);
  if (BaseType == SkillBaseType::NextSkill && ParentSkill) ParentSkill->NextSkill = nullptr;

  // Must come before the first pass: SkillEnd does nothing while `IsFinished` is set, and it
  // counts passes from 0.
  SkillReset();
  caster->skillCombo().Checked = false;
  // A behaviour that finishes at once has ended the first pass already.
  if (!BeginPerform() && PerformedCount == 0) SkillEnd();
}

void Skill::SkillReset() {
  IsFinished = false;
  PerformedCount = 0;
  SkillResults.clear();
  ResetBehaviours();
}

void Skill::ResetBehaviours() {
  ForEachBehaviour([](SkillBehaviour& behaviour) { behaviour.Reset(); });
}

// Returns whether a blocking behaviour is still running. If none is, no finish may ever be
// reported, so the caller has to consider ending the pass itself.
bool Skill::BeginPerform() {
  Caster()->skillCombo().InitCombo(*this);
  bool isBlocked = false;
  ForEachBehaviour([&](SkillBehaviour& behaviour) {
    // Asked again for each behaviour, since the one before may have stopped the cast.
    if (behaviour.Timing != SkillTiming::Beginning || life_.isStopped) return;
    behaviour.Perform();
    // Asked after Perform, so a behaviour that finishes at once doesn't block.
    isBlocked |= behaviour.IsBlock() && behaviour.IsRunning();
  });
  auto& onResult = SkillCalculator::Instance().OnResult;
  // SkillEnd removes the callback after each pass. The check keeps it from being added twice,
  // which would perform the result behaviours twice for one hit.
  if (!life_.isStopped && NeedsHitResults() && !onResult.Contains(this, &Skill::OnSkillResultCallback)) {
    onResult.Add(this, &Skill::OnSkillResultCallback);
  }
  return isBlocked;
}

// Damage linked to other damage needs the results too, even if no behaviour has a result timing.
bool Skill::NeedsHitResults() const {
  return std::ranges::any_of(graph_.Behaviours, [](const Ref<SkillBehaviour>& behaviour) {
    const auto damage = behaviour.As<DamageMainAndSplash>();
    return IsResultTiming(behaviour->Timing) || (damage && damage->skillDamage->LinkType == DamageLinkType::Damage);
  });
}

bool Skill::PerformByTiming(SkillTiming timing, std::string_view timingName) {
  // Sub-behaviours of these two are their parent's to perform.
  const bool reachesSubBehaviours = timing != SkillTiming::Beginning && timing != SkillTiming::Ending;
  bool isBlocking = false;
  ForEachBehaviour([&](SkillBehaviour& behaviour) {
    // The return value goes by the timing alone: a blocking behaviour counts even if its timing
    // name differs and it isn't performed.
    isBlocking |= behaviour.Timing == timing && behaviour.IsBlock();
    if (behaviour.HasTiming(timing, timingName)) behaviour.Perform();
    if (reachesSubBehaviours) behaviour.PerformSubBehaviourByTiming(timing, timingName);
  });
  return isBlocking;
}

void Skill::StopPerformByTiming(SkillTiming timing) {
  ForEachBehaviour([=](SkillBehaviour& behaviour) {
    if (behaviour.Timing == timing) behaviour.StopPerform();
  });
}

void Skill::OnBehaviourTriggerTiming(SkillBehaviour& behaviour) {
  if (behaviour.IsTriggerNextTiming) PerformByTiming(behaviour.NextTimingType, behaviour.NextTimingName);
}

void Skill::OnBehaviourSingBegin(SkillBehaviour& /*behaviour*/) {
  if (Caster()) Caster()->TriggerSingBeginEvent(RefTo(this));
  PerformByTiming(SkillTiming::SingBegin);
  // These last as long as the singing does, and OnBehavoiurSingEnd stops them.
  PerformByTiming(SkillTiming::SingBeginToEnd);
}

void Skill::OnBehavoiurSingEnd(SkillBehaviour& /*behaviour*/) {
  if (Caster()) Caster()->TriggerSingEndEvent();
  PerformByTiming(SkillTiming::SingEnd);
  StopPerformByTiming(SkillTiming::SingBeginToEnd);
}

void Skill::OnSingSuccessCallback(SkillBehaviour& /*behaviour*/) { PerformByTiming(SkillTiming::SingSuccess); }

void Skill::OnAddSkillResult(const Ref<SkillBehaviourResult>& /*result*/) {
  PerformByTiming(SkillTiming::AddResult);
  PerformByTiming(SkillTiming::Hitting);
}

void Skill::OnProjectileHitCallback(const BehaviourCheckResultArgs& /*args*/) { PerformByTiming(SkillTiming::Hitting); }

void Skill::OnSkillResultCallback(const SkillResultArgs& args) {
  const Ref<SkillResult> result = args.Result;
  // Extra damage is itself set off by a hit. Letting it through would make it answer its own
  // result, and would overwrite the hit it was derived from.
  if (result->FinalDamage && result->FinalDamage->IsExtraDamage) return;
  lastSkillResult.CopyFrom(args);
  // The calculator's signal announces the hits of all skills, so those of other casts end here.
  if (result->skill.Get() != this) return;
  if (const std::optional<SkillTiming> timing = TimingOf(result->ResultType)) {
    PerformSkillResultBehaviour(*timing, *result);
  }
  if (result->Target && result->Target->IsDead()) PerformSkillResultBehaviour(SkillTiming::ResultDead, *result);
}

void Skill::PerformSkillResultBehaviour(SkillTiming timing, const SkillResult& result) {
  ForEachBehaviour([&](SkillBehaviour& behaviour) {
    // The behaviour that caused the result is left out, or its own hit would perform it again.
    if (behaviour.Timing == timing && result.SourceBehaviour.Get() != &behaviour) behaviour.Perform();
  });
}

// Behaviours that don't block can still be running when the cast ends; AutoDestroy waits for them.
void Skill::OnBehaviourFinished(SkillBehaviour& /*behaviour*/) {
  const bool isBlocked = std::ranges::any_of(graph_.Behaviours, [](const Ref<SkillBehaviour>& behaviour) {
    return behaviour->IsBlock() && !behaviour->IsComplete();
  });
  if (!isBlocked) SkillEnd();
}

void Skill::SkillEnd() {
  SkillCalculator::Instance().OnResult.RemoveAll(this);
  // A template performs its `Active` behaviours without being cast, and must not be recycled when they finish.
  if (IsFinished || !life_.isCast) return;
  // With a `PerformCount` of 3, the first two calls begin another pass and the third finishes.
  // With 0 or 1 the first call finishes, and a stopped cast gets no further pass.
  if (++PerformedCount < PerformCount && !life_.isStopped) return BeginNextPass();

  // Set before the calls below, because behaviours that finish during them lead back into
  // SkillEnd, which must then return early.
  IsFinished = true;
  ForEachBehaviour([](SkillBehaviour& behaviour) { behaviour.OnSkillEnd(); });
  PerformByTiming(SkillTiming::Ending);
  OnSkillFinish.Raise();
  // A listener may have recycled the caster, and this cast with it.
  if (!life_.isCast) return;
  life_.autoDestroyJob = Job::Make(AutoDestroy());
  ReleaseCaster();
}

// Resets the behaviours alone. SkillReset would also set `PerformedCount` back to 0, and the
// passes would never run out.
void Skill::BeginNextPass() {
  const int passesDone = PerformedCount;
  ResetBehaviours();
  // A changed count means that the pass has already ended inside BeginPerform, and ending it again
  // would skip one.
  if (BeginPerform() || PerformedCount != passesDone) return;
  // With nothing left to report a finish, the pass would hold the caster for ever.
  const auto isWaiting = [](const Ref<SkillBehaviour>& behaviour) {
    return behaviour->BehaviourState == SkillBehaviourState::Waiting;
  };
  if (std::ranges::none_of(graph_.Behaviours, isWaiting)) SkillEnd();
}

void Skill::ReleaseCaster() {
  const Ref<Character> caster = Caster();
  // If the caster has moved on to another skill, its state belongs to that one and must be left
  // alone.
  if (!caster || caster->CurrentSkill().Get() != this) return;
  if (caster->OwnerActor) caster->OwnerActor->Look(nullptr, true);
  if (caster->AI()) caster->AI()->StopAction();
  caster->SetCurrentSkill(nullptr);
  if (const Handle<AINaviationAgent> agent = caster->AINaviAgent()) agent->Enable();
}

void Skill::StopCast() {
  // Set first, because stopping a behaviour may lead to SkillEnd, which would otherwise begin the
  // next pass.
  life_.isStopped = true;
  ForEachBehaviour([](SkillBehaviour& behaviour) { behaviour.StopPerform(); });
  SkillEnd();
}

void Skill::StopCastNextFrame() {
  // Replaces a stop that is still pending, so repeated calls in one frame stop the cast once.
  Job::Kill(life_.stopCastNextFrameJob);
  life_.stopCastNextFrameJob = Job::Make(StopAfterOneFrame());
}

Routine Skill::StopAfterOneFrame() {
  co_await NextFrame();
  StopCast();
}

Routine Skill::AutoDestroy() {
  // Signing out stops all jobs, and a cast and its results keep each other until it is recycled.
  const ScopeExit recycleIfStopped([cast = Handle<Skill>(this)] {
    if (cast) cast->Recycle();
  });
  const auto canDestroy = [](const Ref<SkillBehaviour>& behaviour) { return behaviour->CanDestroy(); };
  float waited = 0;
  do {
    // Waiting comes before the first test, so the cast outlives its end by at least a frame and
    // the callers still on the stack can finish with it.
    co_await NextFrame();
    waited += Time::Delta();
  } while (waited < kAutoDestroyLimit && !std::ranges::all_of(graph_.Behaviours, canDestroy));
  Recycle();
}

}  // namespace tavu
