/*
 * Holds the shared mechanics of actions and transitions: an action acts at once or through a delay
 * job, and a transition asks its decisions. The owning state decides when to call `Act`, and
 * stopping or recycling an action also cancels its wait.
 */
#include "game/ai/fsm_nodes.h"

#include <algorithm>

#include "engine/core/reflect.h"
#include "game/ai/fsm_controller.h"
#include "game/character/character.h"
#include "shell/job.h"

namespace tavu {

TAVU_REFLECT(AIAction, GameComponent, Timing, TimingSubId, TimingName, Delay, NextTiming, NextTimingName,
             NextTimingDelay);
TAVU_REFLECT(AIActionActiveController, AIAction);
TAVU_REFLECT(AIActionCastSkill, AIAction, SkillId);
TAVU_REFLECT(AIActionGoto, AIAction);
TAVU_REFLECT(AIActionWait, AIAction);
TAVU_REFLECT(AIActionLookAt, AIAction);
TAVU_REFLECT(AIActionWalkAround, AIAction, Radius);
TAVU_REFLECT(AIDecision, GameComponent, compareType);
TAVU_REFLECT(AIDecisionSeeEnemy, AIDecision, SeeEnemyCount);
TAVU_REFLECT(AIDecisionTargetInCastRange, AIDecision);
TAVU_REFLECT(AIDecisionInBattle, AIDecision);
TAVU_REFLECT(AITransition, GameComponent, NextStateId, Decisions);

// Only the latest wait survives. With a delay of 2 seconds and calls at 0 and 1, `DoAction` comes
// once, at 3. Until then the action does not count as running.
void AIAction::Act() {
  if (Delay <= 0) return DoAction();
  Job::Kill(actionJob_);
  actionJob_ = Job::Make(ActAfterDelay());
}

Routine AIAction::ActAfterDelay() {
  co_await WaitSeconds(Delay);
  DoAction();
}

// The job is killed too, or a waiting action would start after its state was left.
void AIAction::StopAction() {
  Job::Kill(actionJob_);
  isRunning_ = false;
}

void AIAction::Recycle() {
  StopAction();
  ParentState = nullptr;
  GameComponent::Recycle();
}

Handle<Character> AIAction::ParentChara() const { return ParentState ? ParentState->ParentChara() : nullptr; }

// Stops at the first decision that fails. A transition without decisions is valid at once, and so
// hides those listed after it.
bool AITransition::IsValid(Handle<Character> chara) const {
  return std::ranges::all_of(Decisions, [chara](const Ref<AIDecision>& each) { return each->CheckCondition(chara); });
}

void AITransition::Recycle() {
  RecycleNodes(Decisions);
  GameComponent::Recycle();
}

}  // namespace tavu
