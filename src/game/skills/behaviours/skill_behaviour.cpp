/*
 * Carries a behaviour from its trigger to its finish. Perform tests the conditions and the chance,
 * waits out any delay in a job and hands over to DoPerform, which starts the next-timing job and
 * performs the Beginning sub-behaviours. A kind may then call TriggerBehaviourFinishEvent, which
 * performs it again or tells the skill. BehaviourState and the delay job's handle together tell
 * whether it counts as complete.
 */
#include "game/skills/behaviours/skill_behaviour.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/reflect.h"
#include "game/character/character.h"
#include "game/skills/skill.h"
#include "game/skills/skill_condition.h"
#include "shell/job.h"

namespace tavu {

TAVU_REFLECT(SkillBehaviour, SkillComponent, Timing, TimingName, PerformCount, PerformRate, CanResist,
             IsTriggerNextTiming, NextTimingType, NextTimingName, NextTimingDelay, NextTimingInterval, NextTimingCount,
             Conditions, SubBehaviours, Params);
TAVU_REFLECT(SkillBehaviourTiming, SkillBehaviour);

void SkillBehaviour::RestartJob(Handle<Job>& job, Routine routine) {
  Job::Kill(job);
  job = Job::Make(std::move(routine), false);
  job->StartJob();
}

Handle<Actor> SkillBehaviour::CasterActor() const {
  const Ref<Character> caster = Caster();
  return caster ? caster->OwnerActor : Handle<Actor>();
}

Ref<Character> SkillBehaviour::CastTarget() const { return ParentSkill() ? ParentSkill()->CastTarget() : nullptr; }

Handle<Actor> SkillBehaviour::CastTargetActor() const {
  return CastTarget() ? CastTarget()->OwnerActor : Handle<Actor>();
}

SkillTiming SkillBehaviour::GetNextBehaviourTiming() const {
  return IsTriggerNextTiming && NextTimingType != SkillTiming::None ? NextTimingType : UsualNextTiming();
}

void SkillBehaviour::Perform() {
  if (!CheckConditions()) return;
  // With a rate of 0.25 a roll of 0.6 gives up and one of 0.1 goes on. Giving up leaves the state
  // as it was.
  if (PerformRate > 0 && PerformRate < 1 && Random::Value() > PerformRate) return;
  BehaviourState = SkillBehaviourState::Waiting;
  if (TimeDelay <= 0) return DoPerform();
  RestartJob(behaviourJob_, PerformAfterDelay());
}

Routine SkillBehaviour::PerformAfterDelay() {
  co_await WaitSeconds(TimeDelay);
  // Forgotten first, or a behaviour that finishes at once wouldn't count as complete.
  behaviourJob_.Reset();
  // The caster may have gone during the wait. Stopping marks the behaviour completed, where a bare
  // return would leave it Waiting.
  if (Caster()) {
    DoPerform();
  } else {
    StopPerform();
  }
}

void SkillBehaviour::DoPerform() {
  BehaviourState = SkillBehaviourState::Performing;
  if (IsTriggerNextTiming) RestartJob(nextTimingJob_, TriggerTimings());
  ++PerformedCount;
  PerformSubBehaviourByTiming(SkillTiming::Beginning);
}

Routine SkillBehaviour::TriggerTimings() {
  if (NextTimingDelay > 0) co_await WaitSeconds(NextTimingDelay);
  // The count drops inside TriggerNextTiming, before the test: 3 gives three triggers with two
  // waits between, while 0 drops to -1 and ends after one.
  for (TriggerNextTiming(); NextTimingCount > 0; TriggerNextTiming()) co_await WaitSeconds(NextTimingInterval);
}

void SkillBehaviour::TriggerNextTiming() {
  --NextTimingCount;
  if (const Ref<Skill> skill = ParentSkill()) skill->OnBehaviourTriggerTiming(*this);
}

void SkillBehaviour::PerformSubBehaviourByTiming(SkillTiming timing, std::string_view timingName) {
  // Going by index with its own reference keeps the loop valid if performing one changes the list.
  for (std::size_t i = 0; i < SubBehaviours.size(); ++i) {
    if (const Ref<SkillBehaviour> sub = SubBehaviours[i]; sub->HasTiming(timing, timingName)) sub->Perform();
  }
}

void SkillBehaviour::TriggerBehaviourFinishEvent() {
  BehaviourState = SkillBehaviourState::Completed;
  // With a PerformCount of 3, the finishes at counts 1 and 2 perform again, conditions and delay
  // included, and the third tells the skill.
  if (PerformedCount < PerformCount) return Perform();
  if (const Ref<Skill> skill = ParentSkill()) skill->OnBehaviourFinished(*this);
}

// PerformAfterDelay may call this from inside the delay job. It has emptied the handle by then, so
// the job isn't killed while it runs.
void SkillBehaviour::StopPerform() {
  BehaviourState = SkillBehaviourState::Completed;
  ClearEvents();
  SkillBehaviour::ClearJobs();
  for (const Ref<SkillBehaviour>& sub : SubBehaviours) sub->StopPerform();
}

bool SkillBehaviour::IsComplete() const {
  // A kind that reports no finish stays Performing, and so incomplete, until it is stopped or
  // reset. An idle one is complete unless it blocks.
  if (behaviourJob_ || IsRunning()) return false;
  return BehaviourState == SkillBehaviourState::Completed || !IsBlock();
}

void SkillBehaviour::InitCondition() {
  for (const Ref<SkillCondition>& condition : Conditions) {
    condition->SetParentSkill(ParentSkill());
    condition->InitCondition();
  }
}

// Skill and transform are handed over at each check, since ParentTransform may have changed in
// between. The first failure ends the check, and an empty list passes.
bool SkillBehaviour::CheckConditions() {
  return std::ranges::all_of(Conditions, [this](const Ref<SkillCondition>& condition) {
    condition->SetParentSkill(ParentSkill());
    condition->ParentTransform = ParentTransform;
    return condition->CheckCondition();
  });
}

void SkillBehaviour::SetParentSkill(const Ref<Skill>& skill) {
  SkillComponent::SetParentSkill(skill);
  for (const Ref<SkillBehaviour>& sub : SubBehaviours) sub->SetParentSkill(skill);
  for (const Ref<SkillCondition>& condition : Conditions) condition->SetParentSkill(skill);
}

void SkillBehaviour::OnAfterLoad() {
  if (PerformRate == 0) PerformRate = 1;
  InputParams = InputParameter::CreateAll(Params);
}

void SkillBehaviour::CopyFrom(const GameComponent& other) {
  SkillComponent::CopyFrom(other);
  const auto& source = dynamic_cast<const SkillBehaviour&>(other);
  // Built by OnAfterLoad and absent from the reflected fields, so a copy has to take them from its
  // source.
  InputParams = source.InputParams;
  // Reflection has copied only the authored fields of these.
  for (std::size_t i = 0; i < SubBehaviours.size(); ++i) SubBehaviours[i]->CopyFrom(*source.SubBehaviours[i]);
}

void SkillBehaviour::DescribeParameters(GameParameters& parameters) {
  parameters.Add("PerformCount", PerformCount);
  parameters.Add("PerformRate", PerformRate);
  parameters.Add("NextTimingCount", NextTimingCount);
}

void SkillBehaviour::Reset() {
  ClearEvents();
  PerformedCount = 0;
  BehaviourState = SkillBehaviourState::Idle;
}

void SkillBehaviour::ClearJobs() {
  Job::Kill(nextTimingJob_);
  Job::Kill(behaviourJob_);
}

void SkillBehaviour::Recycle() {
  SkillBehaviour::ClearJobs();
  RecycleNodes(SubBehaviours);
  RecycleNodes(Conditions);
  InputParams.clear();
  PerformedCount = 0;
  BehaviourState = SkillBehaviourState::Idle;
  SkillComponent::Recycle();
}

}  // namespace tavu
