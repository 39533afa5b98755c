/*
 * Carries the common life of a buff's behaviours: when one acts, on whom, how often, and which
 * further timing it raises on its buff. Prepare arms it, Perform checks the conditions and the
 * chance and then acts at once or through a job, and StopBehaviour or Recycle ends the jobs and
 * releases what the kind holds. Kinds add their effect in DoPerform and find their characters
 * through GetTargets. The two jobs, the state and the raisesTimings_ flag tie these steps
 * together.
 */
#include "game/buffs/behaviours/buff_behaviour.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/reflect.h"
#include "game/actors/actor.h"
#include "game/ai/ai_base.h"
#include "game/buffs/buff.h"
#include "game/buffs/buff_condition.h"
#include "game/character/character.h"
#include "game/skills/skill.h"
#include "shell/job.h"

namespace tavu {
namespace {

// The target of the skill being cast goes before the one that the AI has chosen. The result may be
// empty, which GetTargets filters out.
Ref<Character> OpponentOf(const Character& chara) {
  if (chara.CurrentSkill() && chara.CurrentSkill()->CastTarget()) return chara.CurrentSkill()->CastTarget();
  return chara.AI() ? chara.AI()->Target() : nullptr;
}

}  // namespace

TAVU_REFLECT(BuffBehaviour, BuffComponent, Timing, TimingName, TimingValue, TargetType, Delay, Interval, PerformRate,
             IsTriggerNextTiming, NextTimingType, NextTimingName, NextTimingTiming, NextTimingDelay, NextTimingInterval,
             NextTimingCount, Conditions, Params);

void BuffBehaviour::Prepare() {
  state_ = SkillBehaviourState::Idle;
  raisesTimings_ = true;
  if (Timing != BuffTiming::NormalAttack) return;
  // The targets are taken once, as the buff is prepared; a character that becomes a target later
  // isn't listened to.
  for (const Ref<Character>& target : GetTargets()) target->OnCastSkill.Add(this, &BuffBehaviour::OnCastSkillCallback);
}

void BuffBehaviour::OnCastSkillCallback(const SkillCastEventArgs& args) {
  if (args.skill->Type() == SkillType::NormalAttck) Perform();
}

void BuffBehaviour::Perform() {
  if (!ParentBuff()) return;
  if (const Ref<SkillResult>& result = ParentBuff()->lastSkillResultCopy.Result) {
    // A result that this behaviour caused must not perform it again, or it could keep setting
    // itself off.
    if (result->SourceBehaviour.Get() == this) return;
    if (result->Target && !CheckTargetCondition(*result->Target)) return;
  }
  if (!CheckConditions()) return;
  // The chance is drawn once per call, not per repeat: at a rate of 0.3 a draw of 0.5 calls off
  // the whole series. A rate of 1 or more draws nothing.
  if (PerformRate < 1 && Random::Value() > PerformRate) return;
  if (Interval <= 0 && Delay <= 0) return DoPerform();
  // A new call replaces a series that is still waiting or repeating, so two never run side by
  // side.
  Job::Kill(performJob_);
  // Started only once it is held, so that its first step can stop it.
  performJob_ = Job::Make(PerformJob(), false);
  performJob_->StartJob();
}

// With a Delay of 1 and an Interval of 2 it acts 1, 3, 5 seconds after the start and so on, until
// the job is killed. The conditions are tested anew each time, since they may have changed during
// the wait; a failed test skips that turn but doesn't end the series.
Routine BuffBehaviour::PerformJob() {
  if (Delay > 0) co_await WaitSeconds(Delay);
  while (true) {
    if (CheckConditions()) DoPerform();
    if (Interval <= 0) break;
    co_await WaitSeconds(Interval);
  }
}

void BuffBehaviour::DoPerform() {
  // Asking first keeps repeated acts from adding the same callback twice.
  if (Timing == BuffTiming::NormalAttack && !Owner()->OnEndCastSkill.Contains(this, &BuffBehaviour::ResetBehaviour)) {
    Owner()->OnEndCastSkill.Add(this, &BuffBehaviour::ResetBehaviour);
  }
  state_ = SkillBehaviourState::Performing;
  if (!IsTriggerNextTiming || NextTimingTiming != BuffBehaviourTiming::Beginning) return;
  // Each act starts the raising afresh. With an Interval of 2 and a NextTimingDelay of 3, every
  // repeat drops the raise still waiting from the one before.
  Job::Kill(nextTimingJob_);
  nextTimingJob_ = Job::Make(NextTimingJob());
}

// A delay of 1, an interval of 2 and a count of 3 raise the timing after 1, 3 and 5 seconds. For
// BeginToEnd the count is ignored and only killing the job ends the loop.
Routine BuffBehaviour::NextTimingJob() {
  if (NextTimingDelay > 0) co_await WaitSeconds(NextTimingDelay);
  for (int raised = 0; Timing == BuffTiming::BeginToEnd || raised < NextTimingCount; ++raised) {
    RaiseTiming(NextTimingType);
    co_await WaitSeconds(NextTimingInterval);
  }
}

void BuffBehaviour::RaiseTiming(BuffTiming timing) {
  if (const Ref<Buff> buff = ParentBuff(); buff && raisesTimings_) buff->PerformByTiming(timing, NextTimingName);
}

void BuffBehaviour::StopBehaviour(bool /*instant*/) {
  const bool raisesNow = IsTriggerNextTiming && NextTimingTiming == BuffBehaviourTiming::Ending;
  // A behaviour that hasn't acted raises no ending timing. This has to come before the flag is
  // cleared, because RaiseTiming is silent afterwards, even for anything that Release sets off.
  if (raisesNow && state_ == SkillBehaviourState::Performing) RaiseTiming(NextTimingType);
  raisesTimings_ = false;
  KillJobs();
  state_ = SkillBehaviourState::Completed;
  Release();
}

void BuffBehaviour::StopIfOneOff() {
  if (Timing == BuffTiming::Beginning || Timing == BuffTiming::Ending) StopBehaviour(false);
}

void BuffBehaviour::KillJobs() {
  Job::Kill(nextTimingJob_);
  Job::Kill(performJob_);
}

CharacterList BuffBehaviour::GetTargets() const {
  if (!Owner()) return {};
  if (TargetType == SkillTargetType::Self) return {Owner()};
  CharacterList targets = Candidates();
  // Candidates may hand over empty entries, for instance when there is no opponent or no last
  // result; they are dropped here along with dead, recycling and bodiless characters.
  std::erase_if(targets, [this](const Ref<Character>& target) { return !IsTargetValid(target); });
  return targets;
}

CharacterList BuffBehaviour::Candidates() const {
  const Buff& buff = *ParentBuff();
  const Ref<SkillResult>& result = buff.lastSkillResultCopy.Result;
  switch (TargetType) {
    case SkillTargetType::Single:
      return {OpponentOf(*buff.Owner())};
    case SkillTargetType::Result:
      return buff.BehaviourResults;
    case SkillTargetType::DamageSource:
      return {result ? result->Source() : nullptr};
    case SkillTargetType::DamageTarget:
      return {result ? result->Target : nullptr};
    case SkillTargetType::Caster:
      return {buff.Caster()};
    default:
      return {buff.Owner()};
  }
}

bool BuffBehaviour::IsTargetValid(const Ref<Character>& target) const {
  return target && !target->IsDead() && !target->Recycling() && target->OwnerActor && CheckTargetCondition(*target);
}

bool BuffBehaviour::CheckConditions() const {
  // The other conditions have already thinned out the targets, except that `Self` is never left out.
  return std::ranges::all_of(Conditions, [this](const Ref<BuffCondition>& condition) {
    // Conditions on the owner are tested here; the rest are left to CheckTargetCondition, which
    // sees each target. For Self, GetTargets skips that filter, so a BehaviourTarget condition is
    // tested on the owner instead.
    const bool testsOwner =
        condition->TargetType == BuffConditionTargetType::None ||
        (condition->TargetType == BuffConditionTargetType::BehaviourTarget && TargetType == SkillTargetType::Self);
    return !testsOwner || condition->CheckCondition(*Owner());
  });
}

bool BuffBehaviour::CheckTargetCondition(Character& target) const {
  return std::ranges::all_of(Conditions, [&target](const Ref<BuffCondition>& condition) {
    return condition->TargetType == BuffConditionTargetType::None || condition->CheckCondition(target);
  });
}

void BuffBehaviour::SetParentBuff(const Ref<Buff>& buff) {
  BuffComponent::SetParentBuff(buff);
  for (const Ref<BuffCondition>& condition : Conditions) condition->SetParentBuff(buff);
}

void BuffBehaviour::OnAfterLoad() { InputParams = InputParameter::CreateAll(Params); }

void BuffBehaviour::CopyFrom(const GameComponent& other) {
  BuffComponent::CopyFrom(other);
  // InputParams isn't among the reflected fields, so it is carried over by hand. The cast throws
  // if the other component is no BuffBehaviour.
  InputParams = dynamic_cast<const BuffBehaviour&>(other).InputParams;
}

void BuffBehaviour::DescribeParameters(GameParameters& parameters) {
  parameters.Add("PerformRate", PerformRate);
  parameters.Add("NextTimingCount", NextTimingCount);
  parameters.Add("NextTimingInterval", NextTimingInterval);
}

// Release comes first because kinds reach their owner in it to undo their hold. Timings stay
// silent until the next Prepare.
void BuffBehaviour::Recycle() {
  Release();
  KillJobs();
  RecycleNodes(Conditions);
  InputParams.clear();
  state_ = SkillBehaviourState::Idle;
  raisesTimings_ = false;
  BuffComponent::Recycle();
}

}  // namespace tavu
