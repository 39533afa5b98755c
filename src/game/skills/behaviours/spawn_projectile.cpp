/*
 * Launches pooled projectiles and keeps track of them until they are gone. DoPerform works out a
 * start point and an aim, fans the shots out and reports its finish at once, while the projectiles
 * fly on by themselves. Each takes itself off the list when destroyed, CanDestroy says no while
 * one is left, and Recycle releases the rest.
 */
#include "game/skills/behaviours/spawn_projectile.h"

#include <algorithm>

#include "engine/core/reflect.h"
#include "game/actors/actor.h"
#include "game/character/character.h"
#include "game/skills/behaviours/projectile.h"
#include "game/skills/skill.h"
#include "shell/scene_pool.h"

namespace tavu {
namespace {

constexpr float kFanStepDegrees = 30;

}  // namespace

TAVU_REFLECT(SpawnProjectile, SkillBehaviour, Template, PosType, PosSubType, BoneName, PosOffset, SpawnCount, MoveSpeed,
             Accelerate, SpeedMax, ProjectileLife, ProjectileRadius, DestroyOnHit, BindOnParent, IgnoreHitting);

void SpawnProjectile::DoPerform() {
  SkillBehaviour::DoPerform();
  if (const Handle<Actor> caster = CasterActor()) {
    const Vec3 position = LaunchPosition(*caster);
    const Handle<Actor> target = CastTargetActor();
    const Vec3 aim = target ? target->Center() - position : Caster()->Forward();
    const int count = SpawnCount != 0 ? SpawnCount : 1;
    for (int i = 0; i < count; ++i) {
      // Centres the fan on the aim: three shots turn by -30, 0 and 30 degrees, two by -15 and 15.
      const float turn = kFanStepDegrees * (static_cast<float>(i) - static_cast<float>(count - 1) / 2);
      Launch(*caster, position, AngleAxis(turn, kUp) * aim);
    }
  }
  TriggerBehaviourFinishEvent();
}

// Starts from the caster's centre, which stays in force when no target, help point or bone is
// found. A help point moves only the point, so the offset still turns with the caster; a bone
// replaces both.
Vec3 SpawnProjectile::LaunchPosition(Actor& caster) const {
  Vec3 point = caster.Center();
  const Transform* frame = &caster.GetTransform();
  if (PosType == SkillPosition::PosTarget && CastTargetActor()) point = CastTargetActor()->Center();
  if (PosType == SkillPosition::PosHelpPoint) {
    if (const Handle<SceneObject> helpPoint = caster.HelpPoints().GetHelpPoint(PosSubType).Point) {
      point = helpPoint->GetTransform().Position();
    }
    if (const auto bone = PosSubType == HelpPointType::Bone ? caster.Object().FindInTree(BoneName) : nullptr) {
      frame = &bone->GetTransform();
      point = frame->Position();
    }
  }
  return point + frame->TransformDirection(PosOffset);
}

void SpawnProjectile::Launch(Actor& caster, Vec3 position, Vec3 direction) {
  const Handle<SceneObject> object = ScenePool::GetPooledObject(Template.empty() ? kDummyTemplate : Template);
  if (!object) return;
  object->GetTransform().SetPosition(position);
  object->GetTransform().SetRotation(LookRotation(direction));
  if (BindOnParent) object->SetParent(&caster.Object());

  // A pooled object may bring its component from an earlier flight, so the settings below are
  // written anew, zeros included.
  const Handle<Projectile> projectile = object->GetOrAddComponent<Projectile>();
  projectile->speed = MoveSpeed;
  projectile->speedMax = SpeedMax;
  projectile->vecAccelerate = Accelerate;
  projectile->SetRadius(ProjectileRadius);
  projectile->Life = ProjectileLife;
  projectile->IsDestroyOnHit = DestroyOnHit;
  projectile->IgnoreHitting = IgnoreHitting;
  projectile->ParentSkill = ParentSkill();
  projectile->Behaviours = SubBehaviours;
  projectile->OnProjectileHit.Add(ParentSkill().Get(), &Skill::OnProjectileHitCallback);
  projectile->OnProjectileDestroy.Add(this, [this, projectile] { std::erase(projectiles_, projectile); });
  projectiles_.push_back(projectile);
  // Fired last, so that a projectile that hits or ends at once already has its callbacks and its
  // place in the list.
  projectile->Fire();
}

bool SpawnProjectile::CanDestroy() const {
  return std::ranges::none_of(projectiles_, &Handle<Projectile>::Get) && SkillBehaviour::CanDestroy();
}

void SpawnProjectile::Recycle() {
  // The list is emptied first, because a release may raise OnProjectileDestroy, whose erase would
  // otherwise change the list under the loop.
  for (const Handle<Projectile>& projectile : std::exchange(projectiles_, {})) {
    if (projectile) projectile->Release();
  }
  SkillBehaviour::Recycle();
}

}  // namespace tavu
