#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/skills/input_parameter.h"
#include "game/skills/skill_component.h"

namespace tavu {

class Actor;
class Job;
class Routine;
class SkillBehaviour;
class SkillCondition;

TAVU_ENUM(SkillBehaviourState, Idle, Waiting, Performing, Completed);

/// Where a check is centred, an effect goes or a projectile starts. `PosParent` is the projectile that performs it.
TAVU_ENUM(SkillPosition, PosCaster, PosTarget, PosHelpPoint, PosHit, PosParent);

/// The argument of "game_chara_begin_sing", "game_chara_sing_success" and "game_chara_end_sing".
struct SkillBehaviourArgs {
  Ref<SkillBehaviour> skillBehaviour;
};

/// Something that a skill does at one of its timings. A kind overrides `DoPerform`, and reports with
/// `TriggerBehaviourFinishEvent` when it is done.
class SkillBehaviour : public SkillComponent {
  TAVU_REFLECTED(SkillBehaviour);

  /// Acts, after its delay, if its conditions hold and its chance comes up.
  virtual void Perform();
  /// Stops its sub-behaviours too.
  virtual void StopPerform();
  virtual void OnSkillEnd() {}
  virtual void PreloadAssets() {}
  void InitCondition();
  bool CheckConditions();
  void PerformSubBehaviourByTiming(SkillTiming timing, std::string_view timingName = {});

  /// `timingName` counts only for `Custom`.
  bool HasTiming(SkillTiming timing, std::string_view timingName) const {
    return Timing == timing && (timing != SkillTiming::Custom || TimingName == timingName);
  }
  /// Whether a pass of the skill waits for it.
  virtual bool IsBlock() const { return false; }
  bool IsRunning() const {
    return BehaviourState == SkillBehaviourState::Waiting || BehaviourState == SkillBehaviourState::Performing;
  }
  bool IsComplete() const;
  /// Whether its skill may be recycled.
  virtual bool CanDestroy() const { return IsComplete(); }
  /// The radius of a kind that checks for targets.
  virtual std::optional<float> CheckRange() const { return std::nullopt; }
  /// The timing that follows from it in the skill's graph.
  virtual SkillTiming GetNextBehaviourTiming() const;

  void SetParentSkill(const Ref<Skill>& skill) override;
  void OnAfterLoad() override;
  void CopyFrom(const GameComponent& other) override;
  void DescribeParameters(GameParameters& parameters) override;
  void Reset() override;
  void ClearJobs() override;
  void Recycle() override;

  SkillTiming Timing = SkillTiming::None;
  std::string TimingName;
  /// How often it acts in one pass; 0 and 1 both mean once.
  int PerformCount = 0;
  /// Its chance to act; only a value between 0 and 1 is rolled.
  float PerformRate = 1;
  bool CanResist = false;

  /// Once it acts, it raises another timing on its skill: after the delay, then at the interval.
  bool IsTriggerNextTiming = false;
  SkillTiming NextTimingType = SkillTiming::None;
  std::string NextTimingName;
  float NextTimingDelay = 0;
  float NextTimingInterval = 0;
  /// Used up by the cast; there is always one trigger.
  int NextTimingCount = 0;

  std::vector<Ref<SkillCondition>> Conditions;
  std::vector<Ref<SkillBehaviour>> SubBehaviours;
  /// The authored form of `InputParams`.
  std::vector<Ref<InputParameterAsset>> Params;

  std::vector<InputParameter> InputParams;
  SkillBehaviourState BehaviourState = SkillBehaviourState::Idle;
  int PerformedCount = 0;

 protected:
  /// Kills the job and starts another, whose handle is in place should its first step stop the behaviour.
  static void RestartJob(Handle<Job>& job, Routine routine);

  /// What follows from the kind when it raises no next timing.
  virtual SkillTiming UsualNextTiming() const { return SkillTiming::None; }
  /// Empty without a skill, a caster or a body.
  Handle<Actor> CasterActor() const;
  /// Empty without a skill or a target.
  Ref<Character> CastTarget() const;
  Handle<Actor> CastTargetActor() const;

  /// Starts the next-timing trigger and performs the sub-behaviours of `Beginning`.
  virtual void DoPerform();
  /// Performs again if it has repeats left, or else tells the skill.
  void TriggerBehaviourFinishEvent();
  void TriggerNextTiming();

 private:
  Routine PerformAfterDelay();
  Routine TriggerTimings();

  Handle<Job> behaviourJob_;
  Handle<Job> nextTimingJob_;
};

/// Only raises its next timing and performs its sub-behaviours.
class SkillBehaviourTiming final : public SkillBehaviour {
  TAVU_REFLECTED(SkillBehaviourTiming);
};

/// Registers every kind of behaviour, and `Projectile`.
void RegisterSkillBehaviours();

}  // namespace tavu
