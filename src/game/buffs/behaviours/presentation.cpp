/*
 * Drives what a buff shows and plays: pooled effects, an animation, a sound and another model.
 * `DoPerform` starts them and records what has to be ended later, as a use count, a flag or a
 * sound id. The code that ends them empties its record as it reads it, so a second call finds
 * nothing left to undo. Effects are ended by `StopBehaviour` or `Recycle`, the rest by `Release`.
 */
#include "game/buffs/behaviours/presentation.h"

#include "engine/core/reflect.h"
#include "engine/scene/layers.h"
#include "game/actors/actor.h"
#include "game/actors/audio/audio_manager.h"
#include "game/actors/effects/particle_handler.h"
#include "game/ai/ai_base.h"
#include "game/character/animation_manager.h"
#include "game/character/character.h"
#include "game/character/character_states.h"
#include "shell/job.h"
#include "shell/scene_pool.h"

namespace tavu {
namespace {

constexpr int kPreloadedEffects = 3;
/// Keeps an effect at the feet from sinking into the ground.
constexpr float kGroundClearance = 0.05f;

}  // namespace

TAVU_REFLECT(PlayEffectBehaviour, BuffBehaviour, ParticleName, PosSubType, BoneName, PosOffset, BindToParent, Scale);
TAVU_REFLECT(BuffPlayAnimBehaviour, BuffBehaviour, AnimationName, AnimType, AnimLength);
TAVU_REFLECT(BuffSoundEffectBehaviour, BuffBehaviour, SoundEvent);
TAVU_REFLECT(TransformBehaviour, BuffBehaviour, ModelName);

// Being active isn't enough, because the pool may have handed the object out again. An effect
// recorded at use 4 and now at use 5 is active, but belongs to someone else.
bool PlayEffectBehaviour::Instance::IsCurrent() const {
  return object && object->IsActive() && object->UseCount() == use;
}

void PlayEffectBehaviour::PreloadAssets() {
  if (!ParticleName.empty()) ScenePool::Preload(ParticleName, kPreloadedEffects);
}

void PlayEffectBehaviour::DoPerform() {
  BuffBehaviour::DoPerform();
  const Ref<Character> owner = Owner();
  if (!owner || !owner->OwnerActor) return;
  // Forgets effects that have ended, so the list doesn't grow with each performance of a long
  // buff.
  std::erase_if(instances_, [](const Instance& instance) { return !instance.IsCurrent(); });
  for (const Ref<Character>& target : GetTargets()) SpawnEffect(*owner->OwnerActor, *target->OwnerActor);
  // At other timings the behaviour is done once the effects are placed. The override below leaves
  // them playing, because it destroys effects only for `BeginToEnd`.
  if (Timing != BuffTiming::BeginToEnd) StopBehaviour(true);
}

Vec3 PlayEffectBehaviour::GetPositionBySubType(Actor& target) const {
  if (PosSubType == HelpPointType::Top) return target.Position() + Vec3(0, target.Height(), 0);
  if (PosSubType == HelpPointType::Bottom) return target.Position() + Vec3(0, kGroundClearance, 0);
  // A bone that isn't found gives null, and the effect falls back to the target's centre.
  const Handle<SceneObject> bone = PosSubType == HelpPointType::Bone ? target.Object().FindInTree(BoneName) : nullptr;
  return bone ? bone->GetTransform().Position() : target.Center();
}

void PlayEffectBehaviour::SpawnEffect(Actor& owner, Actor& target) {
  const Handle<SceneObject> effect = ParticleName.empty() ? nullptr : ScenePool::GetPooledObject(ParticleName);
  if (!effect) return;
  // An owner shown on the `UIModel` layer gets its effects on that layer too, children included.
  const int panelLayer = Layers::Find("UIModel");
  effect->SetLayerRecursively(owner.Object().Layer() == panelLayer ? panelLayer : Layers::Find("Default"));

  Transform& transform = effect->GetTransform();
  transform.SetRotation(target.GetTransform().Rotation());
  transform.SetPosition(GetPositionBySubType(target));
  // Binding comes after the world position is set and before the offset is added, so that the
  // offset counts in the target's space.
  if (BindToParent) effect->SetParent(&target.Object());
  transform.SetLocalPosition(transform.LocalPosition() + PosOffset);

  // Bound to the owner, it inherits the owner's size.
  const float size = BindToParent && &target == &owner ? 1 : owner.SizeScale;
  const Handle<ParticleHandler> handler = ParticleHandler::Play(effect, true);
  // With a `Scale` of 2 and an owner of size 1.5 this gives 3, or 2 if the effect is bound to the
  // owner. A `Scale` of 0 gives 1.5 when unbound.
  handler->SetScale((Scale > 0 ? Scale : 1) * size);
  const Handle<PooledObject> pooled = effect->GetComponent<PooledObject>();
  instances_.push_back({pooled, pooled->UseCount()});
}

void PlayEffectBehaviour::StopBehaviour(bool instant) {
  BuffBehaviour::StopBehaviour(instant);
  if (Timing != BuffTiming::BeginToEnd) return;
  for (const Instance& instance : std::exchange(instances_, {})) {
    if (!instance.IsCurrent()) continue;
    // On a body that has gone back to its pool, the particles would never run out.
    SceneObject& effect = instance.object->Object();
    ParticleHandler::DestroyParticle(&effect, instant || !effect.ActiveInHierarchy());
  }
}

void PlayEffectBehaviour::Recycle() {
  for (const Instance& instance : std::exchange(instances_, {})) {
    if (!instance.IsCurrent()) continue;
    // Effects still listed here may outlive the behaviour. One that loops wouldn't end by itself
    // and is released; the others are left to finish.
    if (const auto handler = instance.object->GetComponent<ParticleHandler>(); handler->IsLoop()) handler->Release();
  }
  BuffBehaviour::Recycle();
}

void BuffPlayAnimBehaviour::DoPerform() {
  BuffBehaviour::DoPerform();
  isLooping_ = AnimType == SkillAnimationType::NormalLoop;
  // A `Sing` without a length is started in the same way as a loop, but only `NormalLoop` sets the
  // flag that `EndLoop` acts on.
  if (isLooping_ || (AnimType == SkillAnimationType::Sing && AnimLength <= 0)) {
    Owner()->AnimationMgr().Sing(AnimationName, true);
  } else {
    Owner()->AnimationMgr().PlayAnimation(AnimationName);
  }
  // An earlier timer must not cut short a loop that has just been started again. With a length of
  // 3, acting at 0 and at 2 seconds ends the loop at 5, not at 3.
  Job::Kill(animJob_);
  if (isLooping_ && AnimLength > 0) animJob_ = Job::Make(EndLoopLater());
}

Routine BuffPlayAnimBehaviour::EndLoopLater() {
  co_await WaitSeconds(AnimLength);
  EndLoop();
}

void BuffPlayAnimBehaviour::EndLoop() {
  // The flag is cleared as it is read, so the loop is ended once, whether the timer or `Release`
  // comes first.
  if (std::exchange(isLooping_, false) && Owner()) Owner()->AnimationMgr().Sing(AnimationName, false);
}

void BuffPlayAnimBehaviour::Release() {
  Job::Kill(animJob_);
  EndLoop();
}

void BuffSoundEffectBehaviour::DoPerform() {
  BuffBehaviour::DoPerform();
  if (SoundEvent.empty()) return;
  CharacterList places = GetTargets();
  // The owner goes last, so the sound plays there only when there is no target. With neither, it
  // plays at the world's origin.
  if (IsTargetValid(Owner())) places.push_back(Owner());
  const int sound = AudioManager::Instance().PlaySE(SoundEvent, places.empty() ? Vec3(0) : places.front()->Position());
  if (sound != AudioManager::kNoSound) loops_.push_back(sound);
}

void BuffSoundEffectBehaviour::Release() {
  for (const int sound : std::exchange(loops_, {})) AudioManager::Instance().StopSE(sound);
}

void TransformBehaviour::DoPerform() {
  BuffBehaviour::DoPerform();
  if (ModelName.empty() || Owner()->Recycling()) return;
  // Lets `Release` undo a change of model only if one was made.
  isTransformed_ = true;
  Owner()->SetPrefabName(CharacterModelType::Buff, ModelName);
  Owner()->ChangeModel();
}

void TransformBehaviour::Release() {
  const Ref<Character> owner = Owner();
  // The flag is cleared even when the owner is gone or being recycled, and then nothing else is
  // touched.
  if (!std::exchange(isTransformed_, false) || !owner || owner->Recycling()) return;
  owner->SetPrefabName(CharacterModelType::Buff, {});
  // The buff's model name is cleared in any case, but the model can only be changed on an owner
  // that has an actor.
  if (owner->OwnerActor) owner->ChangeModel();
  // A dead or stunned owner must not start acting again just because its model has changed back.
  if (owner->AI() && !owner->IsDead() && !owner->CharaStates().HasState(CharacterStateType::Stun)) owner->AI()->Run();
}

}  // namespace tavu
