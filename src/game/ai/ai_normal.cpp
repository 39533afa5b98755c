/*
 * Carries out the steps of the standard battle AI, and the pet's variations on them. Patrol
 * searches until a skill is chosen, chase brings the owner into range, and attack casts. The steps
 * don't call one another: they set SeeEnemy and EnemyInRange on the animator, whose states decide
 * which step comes next. They share the target and skillToCast_, both of which
 * SearchTargetAndSkill may change.
 */
#include "game/ai/ai_normal.h"

#include <utility>

#include "engine/core/random.h"
#include "engine/core/reflect.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/actors/navigation_agent.h"
#include "game/character/character.h"
#include "game/modes/game_mode_base.h"
#include "game/modes/game_root.h"
#include "game/skills/skill.h"
#include "game/skills/skill_manager.h"
#include "shell/game_debug.h"
#include "shell/job.h"

namespace tavu {
namespace {

// Applies only to a character with a master: a draw of 0.5 rests it for three seconds, 0.9 sends
// it walking.
constexpr float kRestChance = 0.8f;
constexpr float kRestSeconds = 3;

}  // namespace

TAVU_REFLECT(AI_Normal, AIBase);
TAVU_REFLECT(AI_MonsterNormal, AI_Normal);
TAVU_REFLECT(AI_PlayerNormal, AI_Normal);
TAVU_REFLECT(AI_Pet, AI_Normal);

// The order matters: the base enables the animator, since WriteParameter skips a disabled one, and
// Rebind comes before the parameters because it would wipe them.
void AI_Normal::Run() {
  AIBase::Run();
  if (!animator || !animator->IsInitialized()) return;
  animator->Rebind();
  animator->SetBool("IsRunning", true);
  ForgetTarget();
}

void AI_Normal::Stop() {
  AIBase::Stop();
  if (!animator || !animator->IsInitialized()) return;
  // The animator is disabled by now, so this resets the AI's own flags while the graph keeps its
  // old values. Run writes them afresh.
  ForgetTarget();
  animator->SetBool("IsRunning", false);
}

void AI_Normal::Reset() {
  if (animator) animator->Rebind();
}

void AI_Normal::ResetTarget() {
  // The skill has to go too, since UpdatePatrol takes a chosen skill as a sign that somebody was
  // found.
  skillToCast_ = nullptr;
  ForgetTarget();
}

void AI_Normal::ForgetTarget() {
  SetTarget(nullptr);
  SetSeeEnemy(false);
  SetEnemyInRange(false);
}

void AI_Normal::EndJobs() {
  adjustCount_ = 0;
  SetCurrentSeqSkill(nullptr);
  Job::Kill(skillSequenceJob_);
  Job::Kill(restJob_);
}

void AI_Normal::Die() {
  EndJobs();
  AIBase::Die();
}

// EndJobs must come before the base's Release, which drops the owner: without an owner,
// SetCurrentSeqSkill can't hide the prepare bar. The base calls Die, which runs EndJobs again with
// nothing left to end.
void AI_Normal::Release() {
  EndJobs();
  skillToCast_ = nullptr;
  seqSkills_.clear();
  AIBase::Release();
}

bool AI_Normal::AutoCastSkill() const { return GameDebug::IsAutoAttack && autoCastSkill_; }

void AI_Normal::SetAutoCastSkill(bool autoCast) {
  if (std::exchange(autoCastSkill_, autoCast) != autoCast) OnAutoCastSkillChange.Raise({autoCast});
}

void AI_Normal::WriteParameter(std::string_view name, bool value) {
  if (animator && animator->IsActiveAndEnabled()) animator->SetBool(name, value);
}

// These two write their parameter even without a change: a graph that has been rewound has forgotten it.

void AI_Normal::SetSeeEnemy(bool seeEnemy) {
  WriteParameter("SeeEnemy", seeEnemy);
  // Only a change from false to true gets past this line, so a sighting ends the rest and raises
  // its event once, however often it is reported.
  if (std::exchange(seeEnemy_, seeEnemy) == seeEnemy || !seeEnemy) return;
  Job::Kill(restJob_);
  TriggerSeeEnemyEvent();
}

void AI_Normal::SetEnemyInRange(bool inRange) {
  WriteParameter("EnemyInRange", inRange);
  if (std::exchange(enemyInRange_, inRange) == inRange) return;
  // Stops the agent on entering range as well as on leaving it, so no old path carries on into the
  // next state.
  if (const auto agent = Agent()) agent->Stop(nullptr, false);
}

Handle<AINaviationAgent> AI_Normal::Agent() const { return ParentChara() ? ParentChara()->AINaviAgent() : nullptr; }

bool AI_Normal::IsSelfValid() const { return Agent() && Agent()->IsOnNavMesh(); }

// The steps use ParentChara() unchecked once this has passed. It also fails during a cast, which
// holds back both movement and a new choice of skill until the cast is over.
bool AI_Normal::CanUpdate() {
  if (!IsActive() || !animator || !animator->Enabled()) return false;
  if (const auto mode = GameRoot::CurrentGameMode(); mode && mode->GamePaused()) return false;
  return ParentChara() && !ParentChara()->IsDead() && !ParentChara()->CurrentSkill();
}

void AI_Normal::UpdatePatrol() {
  if (!CanUpdate()) return;
  SearchTargetAndSkill(nullptr);
  if (skillToCast_) {
    if (const auto agent = Agent()) agent->StopPatrol();
    SetSeeEnemy(true);
  } else if (ParentChara()->CharaType() != CharacterType::Player) {
    DoPatrol();
  }
}

void AI_Normal::DoPatrol() {
  const Handle<AINaviationAgent> agent = Agent();
  if (!agent || seeEnemy_ || ParentChara()->IsDead()) return;
  // Drawn before the check below, so a number is used up even on frames when the agent is moving
  // or resting.
  const float draw = Random::Value();
  if (agent->IsMoving() || IsResting()) return;
  if (draw < kRestChance && ParentChara()->Master()) {
    restJob_ = Job::Make(RestJob(kRestSeconds));
  } else {
    agent->UpdatePatrol();
  }
}

// Does nothing but last: DoPatrol waits for as long as it runs.
Routine AI_Normal::RestJob(float time) { co_await WaitSeconds(time); }

// Re-aims the skill only; Target() stays as the search left it.
void AI_Normal::PickTarget() {
  if (!skillToCast_ || !ParentChara()) return;
  const Ref<Character> nearest = ActorManager::Instance().GetClosestTarget(*ParentChara(), skillToCast_);
  if (nearest) skillToCast_->SetCastTarget(nearest);
}

void AI_Normal::UpdateChase() {
  if (!CanUpdate()) return;
  SearchTargetAndSkill(nullptr);
  // CloseIn dereferences the target, so it relies on this check.
  if (!IsTargetValid(Target())) {
    SetTarget(nullptr);
    return SetSeeEnemy(false);
  }
  const Handle<AINaviationAgent> agent = Agent();
  if (!agent) return;
  // While the agent is walking around its target, that move is left to finish.
  if (!agent->gotoAround()) CloseIn(*agent);
  if (!IsSelfValid()) agent->ResetAndStart();
}

void AI_Normal::CloseIn(AINaviationAgent& agent) {
  const Ref<Character> target = Target();
  if (IsTargetInAttackRange(*target)) {
    if (NeedAdjustPosition()) {
      // Counted before the attempt, so a failed one also uses up the allowance that
      // NeedAdjustPosition checks.
      ++adjustCount_;
      if (agent.SetTargetAround(target->OwnerActor)) return;
    }
    return SetEnemyInRange(true);
  }
  PickTarget();
  // An agent still on its way to an actor keeps its course, rather than being sent off again every
  // frame.
  if (agent.actorTarget && !agent.HasReachedDestination()) return;
  if (ParentChara()->CharaType() == CharacterType::Pet) {
    agent.SetTargetBack(target->OwnerActor);
  } else {
    agent.SetTarget(target->OwnerActor);
  }
}

void AI_Normal::UpdateAttack() {
  if (!CanUpdate()) return;
  if (!IsSelfValid()) return SetSeeEnemy(false);
  if (!IsTargetValid(Target())) {
    SetTarget(nullptr);
    SearchTargetAndSkill(nullptr);
    if (!Target()) return SetSeeEnemy(false);
  }
  // A special skill takes the normal attack's place as soon as it can.
  if (!skillToCast_ || skillToCast_ == ParentChara()->SkillMgr().DefaultSkill()) SearchTargetAndSkill(Target());
  const Ref<Character> target = Target();
  if (!IsTargetInAttackRange(*target)) return SetEnemyInRange(false);
  // Only the first call changes anything. It leads to OnEnterBattle, which starts the job for
  // sequence skills if the owner has any equipped.
  SetInBattle(true);
  if (skillToCast_ && !ParentChara()->CurrentSkill()) CastAt(target);
}

// Checks the skill again, because the search may leave one that was picked for another enemy. If a
// check fails, skillToCast_ stays set for a later frame.
void AI_Normal::CastAt(const Ref<Character>& target) {
  const Ref<Skill> skill = skillToCast_;
  skill->SetCastTarget(target);
  if (!skill->CheckAlignment(target) || !skill->CheckConditions() || !skill->CheckCastRange()) return;
  // Frees the place for the sequence job, which picks its next skill only when there is no current
  // one.
  if (skill == curSeqSkill_) SetCurrentSeqSkill(nullptr);
  if (const Ref<Skill> cast = skill->Clone()) {
    const Ref<Character> owner = RefTo(ParentChara().Get());
    cast->SetCaster(owner);
    cast->SetCastTarget(target);
    cast->Cast(owner, target);
  }
  // The cast may have replaced this AI. These writes still have an object to land on because
  // CallAI holds a reference.
  skillToCast_ = nullptr;
  adjustCount_ = 0;
}

// Asks for a living master on top of the usual conditions.
bool AI_Pet::CanUpdate() {
  const Ref<Character> master = ParentChara() ? ParentChara()->Master() : nullptr;
  return master && !master->IsDead() && AI_Normal::CanUpdate();
}

void AI_Pet::UpdateFollow() {
  if (!CanUpdate()) return;
  const Ref<Character> master = ParentChara()->Master();
  if (Distance(ParentChara()->Position(), master->Position()) <= ReturnDistance) {
    DoPatrol();
  } else if (const auto agent = Agent(); agent && master->OwnerActor) {
    // The destination is random, so it is kept while it still lies near the master. With a
    // FollowDistance of 2, one 1.5 away stands and one 2 away is replaced. Returning here also
    // skips the search for enemies.
    if (agent->IsMoving() && Distance(agent->GetDestination(), master->Position()) < FollowDistance) return;
    agent->SetTarget(master->OwnerActor->GetRandomPositionAround(FollowDistance));
  }
  SearchTargetAndSkill(nullptr);
  if (SkillToCast()) SetSeeEnemy(true);
}

bool AI_Pet::NeedAdjustPosition() {
  // CastAt resets the count, so a pet shifts at most once between casts.
  if (AdjustCount() > 0) return false;
  Character& pet = *ParentChara();
  const FoundCharacters near =
      ActorManager::Instance().CheckSphereCharacter(pet, pet.Position(), 2 * pet.Radius(), SkillAlignment::Friendly);
  return near.begin() != near.end();
}

}  // namespace tavu
