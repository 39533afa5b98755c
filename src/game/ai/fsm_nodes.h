// What the states of a state-machine AI are made of. The kinds so far are only a vocabulary: an action marks itself
// running, and a decision passes.
#pragma once

#include <string>
#include <vector>

#include "game/skills/game_component.h"
#include "game/skills/skill_types.h"

namespace tavu {

class AIState;
class Character;
class Job;
class Routine;

TAVU_ENUM(AITiming, None, EnterState, ExitState, UpdateState, ActionBegin = 10, ActionUpdate, ActionEnd,
          Custom = 10000);

class AIAction : public GameComponent {
  TAVU_REFLECTED(AIAction);

  /// Acts after its delay, which starts again if it is already waiting.
  void Act();
  virtual void DoAction() { isRunning_ = true; }
  virtual void UpdateAction() {}
  virtual void StopAction();
  virtual void PauseAction() {}
  virtual void ResumeAction() {}
  void Recycle() override;
  bool IsRunning() const { return isRunning_; }
  /// That of its state's controller; may be empty.
  Handle<Character> ParentChara() const;
  AITiming GetNextActionTiming() const { return NextTiming; }

  Handle<AIState> ParentState;
  AITiming Timing = AITiming::None;
  /// The id of the action whose begin, update or end it answers; 0 for any.
  int TimingSubId = 0;
  /// Counts only for `Custom`.
  std::string TimingName;
  float Delay = 0;
  AITiming NextTiming = AITiming::None;
  std::string NextTimingName;
  float NextTimingDelay = 0;

 private:
  Routine ActAfterDelay();

  bool isRunning_ = false;
  Handle<Job> actionJob_;
};

class AIActionActiveController final : public AIAction {
  TAVU_REFLECTED(AIActionActiveController);
};

class AIActionCastSkill final : public AIAction {
  TAVU_REFLECTED(AIActionCastSkill);

  int SkillId = 0;
};

class AIActionGoto final : public AIAction {
  TAVU_REFLECTED(AIActionGoto);
};

class AIActionWait final : public AIAction {
  TAVU_REFLECTED(AIActionWait);
};

class AIActionLookAt final : public AIAction {
  TAVU_REFLECTED(AIActionLookAt);
};

class AIActionWalkAround final : public AIAction {
  TAVU_REFLECTED(AIActionWalkAround);

  float Radius = 0;
};

class AIDecision : public GameComponent {
  TAVU_REFLECTED(AIDecision);

  /// `chara` is the controller's, and may be empty.
  virtual bool CheckCondition(Handle<Character> /*chara*/) { return true; }

  CompareType compareType = CompareType::None;
};

class AIDecisionSeeEnemy final : public AIDecision {
  TAVU_REFLECTED(AIDecisionSeeEnemy);

  int SeeEnemyCount = 0;
};

class AIDecisionTargetInCastRange final : public AIDecision {
  TAVU_REFLECTED(AIDecisionTargetInCastRange);
};

class AIDecisionInBattle final : public AIDecision {
  TAVU_REFLECTED(AIDecisionInBattle);
};

class AITransition final : public GameComponent {
  TAVU_REFLECTED(AITransition);

  /// Every decision passes.
  bool IsValid(Handle<Character> chara) const;
  void Recycle() override;

  int NextStateId = 0;
  std::vector<Ref<AIDecision>> Decisions;
};

}  // namespace tavu
