/*
 * Flies a pooled object, reports the characters it touches and performs the shared behaviours when
 * it is fired, hits and ends. `Fire` reads the speed, skill and behaviours, so these must be set
 * before it. `DestroySelf` then ends the flight, `Fade` lets the particles die down, and `Release`
 * hands the object back. `isFired_` gates the whole flight: while it is false, the projectile
 * neither moves nor hits nor ends again.
 */
#include "game/skills/behaviours/projectile.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "game/actors/actor.h"
#include "game/actors/effects/particle_handler.h"
#include "game/character/character.h"
#include "game/skills/behaviours/skill_behaviour.h"
#include "game/skills/skill.h"
#include "shell/job.h"
#include "shell/scene_pool.h"

namespace tavu {
namespace {

// The caster is never hit. `Hostile` needs no separate test for it, since it shares its own
// alignment.
bool MayHit(const Character& caster, const Character& target, SkillAlignment alignment) {
  const bool isFriend = target.ActorAlignment() == caster.ActorAlignment();
  switch (alignment) {
    case SkillAlignment::Neutral:
      return &target != &caster;
    case SkillAlignment::Hostile:
      return !isFriend;
    case SkillAlignment::Friendly:
      return isFriend && &target != &caster;
    default:
      return false;
  }
}

}  // namespace

TAVU_REFLECT(Projectile, Component);

// A radius of 0.2 becomes 0.5. `Fire` passes the value to the collider, so a later change waits
// for the next `Fire`.
void Projectile::SetRadius(float radius) { radius_ = std::max(radius, kRadiusMin); }

void Projectile::Fire() {
  const Handle<SphereCollider> collider = Object().GetOrAddComponent<SphereCollider>();
  collider->is_trigger = true;
  collider->SetRadius(radius_);
  isFired_ = true;
  vecSpeed_ = GetTransform().Forward() * speed;
  Object().GetOrAddComponent<ParticleHandler>()->Play();

  if (Life > 0) {
    Job::Kill(lifeJob_);
    lifeJob_ = Job::Make(EndAfterLife());
  }
  parentChara_ = ParentSkill ? ParentSkill->Caster().Get() : nullptr;
  // `Detach` removes this again, or the pooled object would react to the death of an earlier
  // caster.
  if (parentChara_) parentChara_->OnCharacterDie.Add(this, &Projectile::DestroySelf);
  PerformBehaviours(SkillTiming::ProjectileFire);
}

void Projectile::Update() {
  if (!isFired_) return;
  // The speed changes before the move: at 10, with a forward acceleration of 5 and a frame of 0.1
  // seconds, it becomes 10.5 and the step is 1.05. A `speedMax` of 10 would make the step 1.
  vecSpeed_ += GetTransform().TransformDirection(vecAccelerate * Time::Delta());
  if (speedMax > 0) vecSpeed_ = ClampLength(vecSpeed_, speedMax);
  GetTransform().Translate(vecSpeed_ * Time::Delta());
}

void Projectile::OnTriggerEnter(Collider& other) {
  const Handle<Actor> actor = other.GetComponent<Actor>();
  const Ref<Character> target = actor ? actor->Chara() : nullptr;
  if (!isFired_ || !target || !target->CanbeAttacked() || target->IsDead()) return;
  if (!ParentSkill) return LogError("Skill lost parent!");
  if (!ParentSkill->Caster() || !MayHit(*ParentSkill->Caster(), *target, ParentSkill->skillAlignment)) return;

  PerformBehaviours(SkillTiming::ProjectileHit);
  // `IgnoreHitting` silences only the report. The hit behaviours have already been performed, and
  // the projectile may still be destroyed.
  if (!IgnoreHitting && !OnProjectileHit.Empty()) ReportHit(target);
  if (IsDestroyOnHit) DestroySelf();
}

void Projectile::ReportHit(const Ref<Character>& target) {
  // Held locally because a handler may release the projectile, which resets `ParentSkill` before
  // the result is erased.
  const Ref<Skill> skill = ParentSkill;
  const auto result = MakeRef<SkillBehaviourResult>();
  result->AddTarget(target, GetTransform().Position());
  // The result is listed only while the handlers run. Left there, it could be taken for a fresh
  // hit by a later behaviour.
  skill->AddResult(result);
  OnProjectileHit.Raise({result});
  std::erase(skill->SkillResults, result);
}

void Projectile::PerformBehaviours(SkillTiming timing) {
  // They are shared with its siblings, so each works from whichever projectile is acting.
  const std::vector<Ref<SkillBehaviour>> behaviours = Behaviours;
  for (const Ref<SkillBehaviour>& behaviour : behaviours) {
    behaviour->ParentTransform = {&GetTransform(), Object().CurrentLifetime()};
  }
  for (const Ref<SkillBehaviour>& behaviour : behaviours) {
    if (behaviour->Timing == timing) behaviour->Perform();
  }
}

Routine Projectile::EndAfterLife() {
  co_await WaitSeconds(Life);
  DestroySelf();
}

void Projectile::DestroySelf() {
  // A hit, the end of its life and the caster's death can each lead here, and only the first gets
  // through.
  if (!std::exchange(isFired_, false)) return;
  Job::Kill(lifeJob_);
  OnProjectileHit.Clear();
  explodeJob_ = Job::Make(Fade());
  PerformBehaviours(SkillTiming::Ending);
}

Routine Projectile::Fade() {
  for (const Handle<ParticleSystem>& system : GetComponentsInChildren<ParticleSystem>()) {
    if (system->loop) system->Stop();
  }
  co_await WaitSeconds(kFadeSeconds);
  Release();
}

void Projectile::Release() {
  // Copied because `Detach` clears the signal. It is raised last, when the object is already back
  // in its pool.
  const Signal<> destroyed = OnProjectileDestroy;
  Detach();
  // Effects that were bound to it would otherwise show up on its next flight.
  for (const Handle<SceneObject>& child : Object().Children()) {
    if (child->GetComponent<PooledObject>()) ParticleHandler::DestroyParticle(child, true);
  }
  if (const Handle<ParticleHandler> handler = GetComponent<ParticleHandler>()) handler->StopParticles();
  ScenePool::ReturnObjectToPool(&Object());
  destroyed.Raise();
}

void Projectile::Detach() {
  isFired_ = false;
  Job::Kill(lifeJob_);
  Job::Kill(explodeJob_);
  if (parentChara_) parentChara_->OnCharacterDie.RemoveAll(this);
  parentChara_.Reset();
  ParentSkill.Reset();
  Behaviours.clear();
  OnProjectileHit.Clear();
  OnProjectileDestroy.Clear();
}

}  // namespace tavu
