#pragma once

#include <string>
#include <vector>

#include "game/buffs/buff_component.h"
#include "game/buffs/buff_types.h"
#include "game/skills/behaviours/skill_behaviour.h"

namespace tavu {

class BuffCondition;
struct SkillCastEventArgs;

/// When a behaviour raises its next timing: once it has acted, or as it is stopped.
TAVU_ENUM(BuffBehaviourTiming, None, Beginning, Ending);

/// Something that a buff does at one of its timings. A kind overrides `DoPerform`, and if it holds anything, `Release`.
class BuffBehaviour : public BuffComponent {
  TAVU_REFLECTED(BuffBehaviour);

  /// Called as the buff starts.
  virtual void Prepare();
  /// Acts, after its delay and then at its interval, if its conditions hold and its chance comes up.
  void Perform();
  /// Ends its repeats and undoes what it holds.
  virtual void StopBehaviour(bool instant);
  virtual void PreloadAssets() {}
  /// Whether it hinders its owner from acting.
  virtual bool IsControlBehaviour() const { return false; }
  SkillBehaviourState State() const { return state_; }

  /// The characters that `TargetType` stands for; but for `Self`, only valid ones.
  CharacterList GetTargets() const;
  bool IsTargetValid(const Ref<Character>& target) const;
  bool CheckConditions() const;

  void SetParentBuff(const Ref<Buff>& buff) override;
  void OnAfterLoad() override;
  void CopyFrom(const GameComponent& other) override;
  void DescribeParameters(GameParameters& parameters) override;
  void Recycle() override;

  BuffTiming Timing = BuffTiming::BeginToEnd;
  /// For `Custom`.
  std::string TimingName;
  /// The buff's id, or the state's number, that a timing of adding or removing waits for.
  int TimingValue = 0;
  /// The owner unless it is `Single`, `Result`, `DamageSource`, `DamageTarget` or `Caster`.
  SkillTargetType TargetType = SkillTargetType::None;
  /// Seconds before it acts, and between repeats; an interval of 0 acts once.
  float Delay = 0;
  float Interval = 0;
  /// Its chance to act.
  float PerformRate = 1;

  /// It raises another timing on its buff: after the delay, then at the interval.
  bool IsTriggerNextTiming = false;
  BuffTiming NextTimingType = BuffTiming::None;
  std::string NextTimingName;
  BuffBehaviourTiming NextTimingTiming = BuffBehaviourTiming::None;
  float NextTimingDelay = 0;
  float NextTimingInterval = 0;
  /// A behaviour of the timing `BeginToEnd` goes on for as long as the buff.
  int NextTimingCount = 0;

  std::vector<Ref<BuffCondition>> Conditions;
  /// The authored form of `InputParams`.
  std::vector<Ref<InputParameterAsset>> Params;

  /// Handed on to the buffs that it gives.
  std::vector<InputParameter> InputParams;

 protected:
  /// A kind calls this first.
  virtual void DoPerform();
  /// Undoes what it holds, if anything. Recycling calls it too, as a behaviour may act after its buff has ended.
  virtual void Release() {}
  /// Called as the normal attack that performed it ends.
  virtual void ResetBehaviour() {}
  /// For a kind that refuses to act, and so has nothing to stop.
  void Decline() { state_ = SkillBehaviourState::Completed; }
  /// Stops a behaviour of the timing `Beginning` or `Ending`.
  void StopIfOneOff();
  /// Does nothing once it has been stopped.
  void RaiseTiming(BuffTiming timing);

 private:
  bool CheckTargetCondition(Character& target) const;
  CharacterList Candidates() const;
  void OnCastSkillCallback(const SkillCastEventArgs& args);
  Routine PerformJob();
  Routine NextTimingJob();
  void KillJobs();

  SkillBehaviourState state_ = SkillBehaviourState::Idle;
  bool raisesTimings_ = false;
  Handle<Job> performJob_;
  Handle<Job> nextTimingJob_;
};

}  // namespace tavu
