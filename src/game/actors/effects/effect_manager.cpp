/*
 * Pairs each pooled effect instance with the particle handler of a pooled object, and keeps the
 * two in step through a shared id. Spawning lists the instance first, then places and plays the
 * object, and Begin joins them or drops the instance again. An effect can end from either side:
 * the handler reports its id when its use is over, and recycling an instance releases its handler.
 */
#include "game/actors/effects/effect_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/scene/singleton.h"
#include "game/actors/effects/effect_spawner.h"
#include "game/actors/effects/particle_handler.h"
#include "game/actors/effects/shader_gray_effect.h"
#include "game/actors/effects/shadow_on_ground.h"
#include "game/actors/effects/transparent_effect.h"
#include "shell/scene_pool.h"

namespace tavu {

TAVU_REFLECT(EffectManager, Component);

void RegisterEffects() {
  RegisterTypes<EffectManager, EffectSpawner, ParticleHandler, ShaderGrayEffect, ShadowOnGround, TransparentEffect>();
}

// Handlers are reused with their objects, so a held handler may already be playing another effect.
// Without the matching ids, stopping an old effect would cut off a newer one.
bool EffectInstance::OwnsHandler() const { return Handler && Handler->Id == Id(); }

void EffectInstance::Stop() {
  if (OwnsHandler()) Handler->StopAndDestroy(ParticleHandler::kSoftStopSeconds);
}

void EffectInstance::Recycle() {
  // Releasing the handler has the manager drop this effect.
  const Ref<EffectInstance> self = RefTo(this);
  // EndUse zeroes the handler's id before it calls the manager, so OwnsHandler is false if that
  // call comes round to here again.
  if (OwnsHandler()) Handler->Release();
  Handler.Reset();
  EffState = EffectState::None;
  ExpireHandles();
  Dispose();
}

EffectManager& EffectManager::Instance() { return Singleton<EffectManager>::FindOrCreate("EffectManager"); }

Handle<EffectManager> EffectManager::Existing() { return Singleton<EffectManager>::Registered(); }

void EffectManager::OnCreated() {
  Singleton<EffectManager>::Register(*this);
  Object().KeepAcrossScenes();
}

Handle<EffectInstance> EffectManager::AddEffect(std::string name) {
  const Ref<EffectInstance> effect = ObjectPool<EffectInstance>::Instance().GetObjectFromPool();
  // Ids start at 1, because a handler takes 0 to mean that no effect owns it.
  effect->SetId(++lastId_);
  effect->Name = std::move(name);
  effects_.push_back(effect);
  return effect.Get();
}

void EffectManager::Begin(Handle<EffectInstance> effect, Handle<ParticleHandler> handler, const Callback& callback) {
  // The instance is already listed by now, so a failed placement has to take it out again; the
  // callback isn't called.
  if (!handler) {
    RemoveEffect(effect->Id());
    return;
  }
  handler->Id = effect->Id();
  effect->Handler = handler;
  effect->EffState = EffectState::Playing;
  if (callback) callback(&handler->Object());
}

Handle<EffectInstance> EffectManager::SpawnEffect(std::string_view effectName, Vec3 position, Quat rotation,
                                                  Handle<SceneObject> parent, const Callback& callback) {
  const Handle<EffectInstance> effect = AddEffect(std::string(effectName));
  Begin(effect, SetupParticleObject(ScenePool::GetPooledObject(effectName), position, rotation, parent), callback);
  return effect;
}

Handle<EffectInstance> EffectManager::SpawnEffect(Handle<SceneObject> original, Vec3 position, Quat rotation,
                                                  Handle<SceneObject> parent, const Callback& callback) {
  const Handle<EffectInstance> effect = AddEffect(original ? original->Name() : "");
  Begin(effect, SetupParticleObject(ScenePool::GetPooledObject(original), position, rotation, parent), callback);
  return effect;
}

Handle<ParticleHandler> EffectManager::SetupParticleObject(Handle<SceneObject> object, Vec3 position, Quat rotation,
                                                           Handle<SceneObject> parent) {
  if (!object) {
    LogError("Particle object is null!");
    return {};
  }
  object->GetTransform().SetLocalPosition(position);
  object->GetTransform().SetLocalRotation(rotation);
  if (parent) object->SetParent(parent, Keep::World);
  // Set after the parenting, which may alter the local scale to keep the world one.
  object->GetTransform().SetLocalScale(Vec3(1));
  return ParticleHandler::Play(object, true);
}

void EffectManager::RemoveEffect(Handle<EffectInstance> effect) {
  if (!effect) return;
  effect->Stop();
  std::erase_if(effects_, [&](const Ref<EffectInstance>& listed) { return effect == listed.Get(); });
}

void EffectManager::RemoveEffect(int effectId) {
  const auto found = std::ranges::find_if(effects_, [&](const auto& effect) { return effect->Id() == effectId; });
  if (found == effects_.end()) return;
  const Ref<EffectInstance> effect = *found;
  // Erased before it is recycled: releasing the handler calls this method again with the same id,
  // which then finds nothing and returns. The local reference keeps the instance alive meanwhile.
  effects_.erase(found);
  effect->Recycle();
}

}  // namespace tavu
