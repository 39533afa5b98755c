/*
 * Runs one use of a pooled effect object from its start to its return. Playing with
 * self-destruction lists the handler and starts a job that waits out the longest part, stops
 * emission, polls until the particles have died and then releases the object. A soft stop replaces
 * that job with a shorter one. Release, a return to the pool and destruction all go through
 * EndUse, which clears what belongs to this use and tells the effect manager.
 */
#include "game/actors/effects/particle_handler.h"

#include <algorithm>
#include <utility>

#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/core/reflect.h"
#include "engine/render/particle_system.h"
#include "game/actors/effects/effect_manager.h"
#include "shell/job.h"
#include "shell/scene_pool.h"

namespace tavu {
namespace {

std::vector<Handle<ParticleHandler>>& SelfDestroying() {
  static std::vector<Handle<ParticleHandler>> handlers;
  return handlers;
}

Handle<ParticleHandler> HandlerOf(Handle<SceneObject> object) {
  return object ? object->GetOrAddComponent<ParticleHandler>() : nullptr;
}

}  // namespace

TAVU_REFLECT(ParticleHandler, Component);

Handle<ParticleHandler> ParticleHandler::Play(Handle<SceneObject> object, bool autoDestory) {
  const Handle<ParticleHandler> handler = HandlerOf(object);
  if (!handler) return {};
  object->SetActive(true);
  handler->Play();
  if (autoDestory) {
    // Taken out first, so that an object played again before it ended is listed once.
    std::erase(SelfDestroying(), handler);
    SelfDestroying().push_back(handler);
    handler->StartAutoDestroy();
  }
  return handler;
}

bool ParticleHandler::AutoDestroyParticle(Handle<SceneObject> object) {
  return object && HandlerOf(object)->StartAutoDestroy();
}

bool ParticleHandler::DestroyParticle(Handle<SceneObject> object, bool instant) {
  if (!object) return false;
  if (!instant) return HandlerOf(object)->StopAndDestroy(kSoftStopSeconds);
  HandlerOf(object)->Release();
  return true;
}

void ParticleHandler::RemoveParticlesBySource(ParticleSourceType source) {
  // Walks a copy, because Release takes the handler out of the list itself.
  for (const Handle<ParticleHandler>& handler : std::vector(SelfDestroying())) {
    if (handler && handler->Source == source) handler->Release();
  }
}

const std::vector<Handle<ParticleHandler>>& ParticleHandler::ParticleList() { return SelfDestroying(); }

// Listed again at each call, since the effect's tree may change, but into the same list: an ending effect asks every
// frame until its particles have died.
const std::vector<Handle<ParticleSystem>>& ParticleHandler::Particles() const {
  GetComponentsInChildren(particles_, Inactive::Include);
  return particles_;
}

void ParticleHandler::Play() {
  if (const auto pooled = GetComponent<PooledObject>()) {
    // The handler stays on the object from use to use, so the old subscription goes before the new
    // one is added; otherwise each play would add another.
    pooled->OnReturnToPool.RemoveAll(this);
    pooled->OnReturnToPool.Add(this, &ParticleHandler::EndUse);
  }
  if (const auto animator = GetComponentInChildren<Animator>()) animator->Rebind();
  for (const Handle<ParticleSystem>& system : Particles()) {
    system->Clear();
    // One that is switched off would never finish, and would hold the effect for good.
    if (system->IsActiveAndEnabled()) system->Play();
  }
  isPlaying_ = true;
}

bool ParticleHandler::StartAutoDestroy() {
  Job::Kill(job_);
  if (IsLoop()) return false;
  // The longest part counts: a system of 1 second after a delay of 0.5, one of 2 seconds without
  // delay and a clip of 1.8 give 2.
  float life = 0;
  for (const Handle<ParticleSystem>& system : Particles())
    life = std::max(life, system->duration + system->start_delay);
  if (const auto animator = GetComponentInChildren<Animator>(); animator && animator->CurrentClip()) {
    life = std::max(life, animator->CurrentClip()->length);
  }
  if (life > 0) AutDestoryInSeconds(life);
  return true;
}

void ParticleHandler::AutDestoryInSeconds(float duration) {
  // At most one end is pending, so a soft stop overrides the full lifetime.
  Job::Kill(job_);
  job_ = Job::Make(AutoDestory(duration));
}

bool ParticleHandler::StopAndDestroy(float delay) {
  if (!isPlaying_) return false;
  StopParticles();
  AutDestoryInSeconds(delay);
  return !Particles().empty();
}

Routine ParticleHandler::AutoDestory(float seconds) {
  if (seconds > 0) co_await WaitSeconds(seconds);
  StopParticles();
  while (std::ranges::any_of(Particles(), [](const auto& system) { return system->IsPlaying(); })) co_await NextFrame();
  // Comes last, since EndUse kills the very job that is running here.
  Release();
}

void ParticleHandler::StopParticles() {
  for (const Handle<ParticleSystem>& system : Particles()) system->Stop();
}

void ParticleHandler::Clear() {
  for (const Handle<ParticleSystem>& system : Particles()) system->Clear();
}

void ParticleHandler::Release() {
  StopParticles();
  Clear();
  EndUse();
  ScenePool::ReturnObjectToPool(&Object());
}

void ParticleHandler::EndUse() {
  Job::Kill(job_);
  std::erase(SelfDestroying(), this);
  isPlaying_ = false;
  Source = ParticleSourceType::None;
  // Zeroed before the manager is told: removing the effect recycles its instance, which would
  // release this handler again if the id still matched.
  const int id = std::exchange(Id, 0);
  if (const auto effects = EffectManager::Existing(); effects && id > 0) effects->RemoveEffect(id);
}

// An object destroyed without a return to its pool still has to leave the list and have its effect
// dropped.
void ParticleHandler::OnDestroyed() { EndUse(); }

bool ParticleHandler::IsLoop() const {
  // One looping system is enough, even a switched-off one, as Particles lists those too.
  return std::ranges::any_of(Particles(), [](const auto& system) { return system->loop; });
}

void ParticleHandler::SetScale(float scale) {
  scale_ = scale;
  GetTransform().SetLocalScale(Vec3(scale));
}

}  // namespace tavu
