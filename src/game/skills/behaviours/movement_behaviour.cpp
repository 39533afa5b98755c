/*
 * Displaces characters by giving their `CharacterMovement` a job towards a computed point.
 * `DoPerform` picks them from its own targets or from the skill's results, and `Move` finds the
 * direction, disables navigation and adds the job, then a jump if there is one. `GetMoveTarget`
 * turns the move type into the destination.
 */
#include "game/skills/behaviours/movement_behaviour.h"

#include "engine/core/reflect.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/actors/character_movement.h"
#include "game/actors/navigation_agent.h"
#include "game/ai/ai_base.h"
#include "game/character/character.h"
#include "game/character/character_states.h"
#include "game/skills/skill.h"

namespace tavu {
namespace {

bool StandsFirm(Character& chara) {
  const CharacterStateCollection& states = chara.CharaStates();
  return states.HasState(CharacterStateType::ImmuneControl) || states.HasState(CharacterStateType::Invincible);
}

}  // namespace

TAVU_REFLECT(MovementBehaviour, SkillBehaviour, MoveType, MoveSpeed, Distance, Duration, Angle, JumpPower, Gravity,
             IsTeleport);

void MovementBehaviour::DoPerform() {
  SkillBehaviour::DoPerform();
  if (!Caster()) return;
  if (TargetType == SkillTargetType::Result) return MoveResultTargets();
  for (const Ref<Character>& target : GetTargets()) Move(*target, Caster()->Position());
}

void MovementBehaviour::MoveResultTargets() {
  for (const Ref<SkillBehaviourResult>& result : ParentSkill()->SkillResults) {
    for (const SkillResultTarget& hit : result->Targets) {
      // The caster comes first in the test, so its own immunity does not keep it from moving.
      if (hit.Target == Caster() || !StandsFirm(*hit.Target)) Move(*hit.Target, hit.SourcePoint);
    }
  }
}

void MovementBehaviour::Move(Character& chara, Vec3 source) {
  if (!chara.OwnerActor) return;
  const Vec3 forward = &chara == Caster().Get() ? chara.Forward() : source - chara.Position();
  chara.AINaviAgent()->Disable();
  CharacterMovement& movement = *chara.Movement();
  movement.AddMovementJob(GetMoveTarget(chara, forward), Duration, MoveSpeed, Distance, IsTeleport);
  if (JumpPower <= 0) return;
  if (Gravity > 0) movement.gravity = Gravity;
  movement.Jump(JumpPower);
}

Vec3 MovementBehaviour::GetMoveTarget(Character& target, Vec3 forward) const {
  using enum SkillMoveDirectionType;
  if (MoveType == Forward || MoveType == Backward) {
    // Only the direction of `forward` counts, since it is normalized. For a character at x = 5
    // with the source at x = 2, a `Distance` of 4 and no `Angle`, the step is -4: `Forward` ends
    // at x = 1, past the source, and `Backward` at x = 9.
    const Vec3 step = AngleAxis(Angle, kUp) * Normalized(forward) * (Distance != 0 ? Distance : 1);
    return MoveType == Forward ? target.Position() + step : target.Position() - step;
  }
  if (MoveType == Target || MoveType == TargetBack) {
    const Ref<Character> found = Enemy();
    // Without an enemy the moved character stands in for it, and the step is taken from its own
    // place.
    const Character& enemy = found ? *found : target;
    // With radii of 0.5 and 0.7 the destination lies 1.2 from the enemy's centre, so the caster
    // ends up touching it but not inside it.
    const Vec3 step = enemy.Forward() * (enemy.Radius() + Caster()->Radius());
    return MoveType == Target ? enemy.Position() + step : enemy.Position() - step;
  }
  return target.Position();
}

Ref<Character> MovementBehaviour::Enemy() const {
  const Ref<Character> caster = Caster();
  const Ref<Character> chosen = caster->AI() ? caster->AI()->Target() : nullptr;
  // A dead choice of the AI counts as none. The caller copes with a null result.
  return chosen && !chosen->IsDead() ? chosen : ActorManager::Instance().GetClosestTarget(*caster, ParentSkill());
}

}  // namespace tavu
