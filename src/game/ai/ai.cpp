/*
 * Joins the battle AI to the animator that drives it, and registers the AI types. Hooks on the
 * graph's states receive the animator's callbacks, and CallAI turns most of them into one step of
 * the AI_Normal that belongs to the actor's character. The hooks keep no state of their own: what
 * an AI remembers between frames lives in the AI object or in the graph's parameters.
 */
#include "game/ai/ai.h"

#include "engine/core/reflect.h"
#include "engine/scene/scene_object.h"
#include "game/actors/actor.h"
#include "game/actors/navigation_agent.h"
#include "game/ai/ai_normal.h"
#include "game/ai/fsm_controller.h"
#include "game/ai/uai_actions.h"
#include "game/ai/uai_scorers.h"
#include "game/character/animation_hooks.h"
#include "game/character/character.h"

namespace tavu {
namespace {

// Goes from the animator's object to its actor, the character and then the AI. A missing link ends
// the call quietly, so a graph may keep running while its actor has no character or no AI.
void CallAI(Animator& animator, void (AI_Normal::*step)()) {
  const Handle<Actor> actor = animator.Object().GetComponent<Actor>();
  if (!actor || !actor->Chara()) return;
  // Held, since a cast may end in a change of model, which replaces the AI.
  const Ref<AIBase> held = actor->Chara()->AI();
  // Normal() is null for an AI that isn't the standard one, and such an AI ignores these states.
  if (AI_Normal* ai = held ? held->Normal() : nullptr) (ai->*step)();
}

// Overrides no callback, so the AI takes no step from this hook.
class AIState_Idle final : public StateHook {
  TAVU_REFLECTED(AIState_Idle);
};

class AIState_Patrol final : public StateHook {
  TAVU_REFLECTED(AIState_Patrol);

  void OnStateUpdate(Animator& animator, const StateInfo&) override { CallAI(animator, &AI_Normal::UpdatePatrol); }
};

class AIState_Chase final : public AnimationBehaviour {
  TAVU_REFLECTED(AIState_Chase);

  // Entering only re-aims the skill chosen earlier; the movement itself comes from the updates.
  void OnStateEnter(Animator& animator, const StateInfo&) override { CallAI(animator, &AI_Normal::PickTarget); }
  void OnStateUpdate(Animator& animator, const StateInfo&) override { CallAI(animator, &AI_Normal::UpdateChase); }
};

class AIState_Attack final : public AnimationBehaviour {
  TAVU_REFLECTED(AIState_Attack);

  void OnStateUpdate(Animator& animator, const StateInfo&) override { CallAI(animator, &AI_Normal::UpdateAttack); }
};

class AIState_Dead final : public AnimationBehaviour {
  TAVU_REFLECTED(AIState_Dead);

  void OnStateEnter(Animator& animator, const StateInfo&) override {
    // Reaches the agent through the actor rather than CallAI, so this needs neither a character
    // nor an AI.
    if (const auto actor = animator.Object().GetComponent<Actor>()) actor->aiNaviAgent()->Stop(nullptr, true);
  }
};

TAVU_REFLECT(AIState_Idle, void);
TAVU_REFLECT(AIState_Patrol, void);
TAVU_REFLECT(AIState_Chase, AnimationBehaviour);
TAVU_REFLECT(AIState_Attack, AnimationBehaviour);
TAVU_REFLECT(AIState_Dead, AnimationBehaviour);

}  // namespace

// The state hooks sit in this file's unnamed namespace, so they can be registered by name only
// from here.
void RegisterAI() {
  RegisterTypes<AI_MonsterNormal, AI_PlayerNormal, AI_Pet>();
  RegisterTypes<AIState_Idle, AIState_Patrol, AIState_Chase, AIState_Attack, AIState_Dead>();

  RegisterTypes<UAISelectorFirstScore, UAISelectorHighScore, UAISelectorActiveAI>();
  RegisterTypes<UAIQualifierDefaultAction, UAIQualifierFixedScore, UAIQualifierAllOrNothing, UAISumOfChildren,
                UAISumWhileAboveThreshold>();
  RegisterTypes<ScorerFixed, ScorerHasEnemies, ScorerHasTarget, ScorerHealthBelowThreshold, ScorerCurrentGameMode,
                ScorerIsCasting, ScorerTargetIsAlive, ScorerTargetDistance, ScorerCheckTargetType, ScorerHasSkillToCast,
                ScorerCloseToWaypoint, ScorerPosHasOther>();
  RegisterTypes<UAIActionLookForEnemies, UAIActionLookForPositions, UAIActionMoveToTarget, UAIActionLookToPosition,
                UAIActionSetBestTarget, UAIActionSetBestPosition, UAIActionMoveToCharaSimple,
                UAIActionSetBestSkillAndTarget>();

  RegisterNodes<AIState, AITransition, AIActionActiveController, AIActionCastSkill, AIActionGoto, AIActionWait,
                AIActionLookAt, AIActionWalkAround, AIDecisionSeeEnemy, AIDecisionTargetInCastRange,
                AIDecisionInBattle>();
}

}  // namespace tavu
