/*
 * Plays pooled particle effects on the caster, its targets or whoever the skill has hit.
 * `Placements` works out where, `SpawnEffect` packs each place into a `Request` and asks the pool
 * for an object, and `SetupParticleObject` places and plays it once it arrives, which may be after
 * a stop. Effects that arrive in time are kept in `instances_` until `EndEffects` lets go of them.
 */
#include "game/skills/behaviours/play_particle_effect.h"

#include "engine/core/reflect.h"
#include "engine/scene/layers.h"
#include "game/actors/actor.h"
#include "game/actors/effects/particle_handler.h"
#include "game/character/character.h"
#include "game/skills/skill.h"
#include "shell/scene_pool.h"

namespace tavu {
namespace {

constexpr int kPreloadCount = 3;
/// Keeps a flat effect from flickering in the ground.
constexpr float kBottomLift = 0.05f;

// Together with the handler this identifies one loan of a pooled object, and 0 means that it is
// not on loan. If an instance was stored with use 4 and now reads 5 or 0, the object has moved on
// and must be left alone.
int UseOf(ParticleHandler& handler) {
  const Handle<PooledObject> pooled = handler.GetComponent<PooledObject>();
  return pooled && pooled->IsActive() ? pooled->UseCount() : 0;
}

}  // namespace

TAVU_REFLECT(PlayParticleEffect, SkillBehaviour, ParticleName, PosType, PosSubType, BoneName, PosOffset, Scale, Life,
             BindToObject);

/// All that placing an effect needs, since it may load after the behaviour has been recycled.
struct PlayParticleEffect::Request {
  Placement placement;
  Vec3 offset;
  float scale;
  float casterSize;
  float life;
  int layer;
  // Tested before use on arrival, since the behaviour may be gone by then.
  Handle<PlayParticleEffect> owner;
  int stopCount;
};

void PlayParticleEffect::PreloadAssets() {
  if (!ParticleName.empty()) ScenePool::Preload(ParticleName, kPreloadCount);
}

void PlayParticleEffect::DoPerform() {
  SkillBehaviour::DoPerform();
  if (const Handle<Actor> caster = CasterActor(); caster && !ParticleName.empty()) {
    for (const Placement& placement : Placements(*caster)) SpawnEffect(placement);
  }
  TriggerBehaviourFinishEvent();
}

std::vector<PlayParticleEffect::Placement> PlayParticleEffect::Placements(Actor& caster) {
  const auto on = [](SceneObject& object, Vec3 position) {
    return Placement{position, object.GetTransform().Rotation(), &object};
  };
  // The fallback is the caster's centre, bound to nothing. It serves when no target has the help
  // point or when there is no parent transform.
  Placement placement{caster.Center(), caster.GetTransform().Rotation(), nullptr};
  switch (PosType) {
    case SkillPosition::PosCaster:
      return {on(caster.Object(), GetPositionBySubType(caster))};
    case SkillPosition::PosTarget: {
      const Handle<Actor> target = CastTargetActor();
      // Without a target nothing is played, rather than falling back on the caster.
      if (!target) return {};
      return {on(target->Object(), GetPositionBySubType(*target))};
    }
    case SkillPosition::PosHelpPoint:
      for (const Ref<Character>& target : GetTargets()) {
        const Handle<Actor> actor = target->OwnerActor;
        if (!actor) continue;
        const Handle<SceneObject> point = PosSubType == HelpPointType::Bone
                                              ? actor->Object().FindInTree(BoneName)
                                              : actor->HelpPoints().GetHelpPoint(PosSubType).Point;
        if (point) placement = on(*point, point->GetTransform().Position());
      }
      break;
    case SkillPosition::PosHit: {
      std::vector<Placement> placements;
      for (const Ref<SkillBehaviourResult>& result : ParentSkill()->SkillResults) {
        for (const SkillResultTarget& hit : result->Targets) {
          if (const Handle<Actor> actor = hit.Target->OwnerActor)
            placements.push_back(on(actor->Object(), actor->Center()));
        }
      }
      return placements;
    }
    case SkillPosition::PosParent:
      // Position and binding come from the parent, but the rotation remains the caster's.
      if (ParentTransform) placement = {ParentTransform->Position(), placement.rotation, &ParentTransform->Object()};
      break;
  }
  return {placement};
}

Vec3 PlayParticleEffect::GetPositionBySubType(Actor& actor) const {
  switch (PosSubType) {
    case HelpPointType::Top:
      return actor.Position() + kUp * actor.Height();
    case HelpPointType::Bottom:
      return actor.Position() + kUp * kBottomLift;
    case HelpPointType::Center:
      return actor.Center();
    case HelpPointType::Bone:
      if (const Handle<SceneObject> bone = actor.Object().FindInTree(BoneName)) return bone->GetTransform().Position();
      // A missing bone falls back on the actor's position here, whereas `PosHelpPoint` skips a
      // target that lacks it.
      return actor.Position();
    default:
      return actor.Position();
  }
}

void PlayParticleEffect::SpawnEffect(const Placement& placement) {
  Actor& caster = *CasterActor();
  // A caster on this layer gets its effects there too. For any other caster they go to the default
  // layer.
  const int previewLayer = Layers::Find("UIModel");
  Request request{.placement = placement,
                  .offset = PosOffset,
                  .scale = Scale > 0 ? Scale : 1,
                  .casterSize = caster.SizeScale,
                  .life = Life,
                  .layer = caster.Object().Layer() == previewLayer ? previewLayer : Layers::kDefault,
                  .owner = this,
                  .stopCount = stopCount_};
  // Position and rotation are already worked out, so the effect still starts in the right place
  // but no longer follows the object.
  if (!BindToObject) request.placement.parent = nullptr;
  ScenePool::GetPooledObjectAsync(ParticleName, 1, [request](Handle<SceneObject> effect) {
    if (effect) SetupParticleObject(effect, request);
  });
}

void PlayParticleEffect::SetupParticleObject(Handle<SceneObject> effect, const Request& request) {
  const auto& [position, rotation, parent] = request.placement;
  const float worldScale = request.scale * request.casterSize;
  Transform& transform = effect->GetTransform();
  effect->SetLayerRecursively(request.layer);
  transform.SetPosition(position);
  if (parent) effect->SetParent(parent);
  // This comes after the parenting, so that the offset runs along the parent's axes. An offset of
  // 1 with a `Scale` of 2 and a caster size of 1.5 moves it by 3.
  transform.SetLocalPosition(transform.LocalPosition() + request.offset * worldScale);
  transform.SetRotation(rotation);

  const Handle<ParticleHandler> handler = ParticleHandler::Play(effect, true);
  handler->Source = ParticleSourceType::Skill;
  if (request.life > 0) handler->AutDestoryInSeconds(request.life);
  // A child also takes on its parent's scale, so the caster's size is multiplied in only for a
  // free effect: with 2 and 1.5, a bound one is set to 2 and a free one to 3.
  handler->SetScale(parent ? request.scale : worldScale);

  // If the owner was stopped while the effect loaded, nobody would end a loop later, so it is
  // released at once. A one-shot effect may play out.
  if (request.owner && request.owner->stopCount_ == request.stopCount) {
    request.owner->instances_.push_back({handler, UseOf(*handler)});
  } else if (handler->IsLoop()) {
    handler->Release();
  }
}

void PlayParticleEffect::EndEffects(bool fadeFromCaster) {
  // Counted even when there is nothing to end, because an effect may still be loading.
  ++stopCount_;
  const Handle<Actor> caster = CasterActor();
  // The list is emptied before the first release, so a nested call cannot end an effect twice.
  for (const auto& [handler, use] : std::exchange(instances_, {})) {
    if (!handler || UseOf(*handler) != use) continue;
    // Loops are released in either case. A one-shot effect plays out, unless a stop finds it
    // attached to the caster, and then it fades.
    if (handler->IsLoop()) {
      handler->Release();
    } else if (fadeFromCaster && caster && handler->Object().Parent() == &caster->Object()) {
      handler->StopAndDestroy(ParticleHandler::kSoftStopSeconds);
    }
  }
}

void PlayParticleEffect::StopPerform() {
  SkillBehaviour::StopPerform();
  EndEffects(true);
}

void PlayParticleEffect::Recycle() {
  EndEffects(false);
  SkillBehaviour::Recycle();
}

}  // namespace tavu
