/*
 * Turns a sphere query around a skill's caster into one result on the parent skill.
 * SphereCheck::DoPerform settles the centre, Collect filters what the query found, and Report
 * hands the result over and then finishes the behaviour. CheckPos outlives the call, so Recycle
 * zeroes it before the object is used again.
 */
#include "game/skills/behaviours/target_check_behaviour.h"

#include "engine/core/reflect.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/character/character.h"
#include "game/skills/skill.h"

namespace tavu {
namespace {

constexpr float kFullCircle = 360;

}  // namespace

TAVU_REFLECT(TargetCheckBehaviour, SkillBehaviour, CheckPosType, CheckRadius, CheckAngle, TargetMax);
TAVU_REFLECT(SphereCheck, TargetCheckBehaviour);

Ref<SkillBehaviourResult> TargetCheckBehaviour::Collect(const CharacterList& candidates, Vec3 apex) {
  const auto result = MakeRef<SkillBehaviourResult>();
  result->FromBehaviour = this;
  const bool hasCone = CheckAngle > 0 && CheckAngle < kFullCircle;
  const Vec3 facing = Caster()->Forward();
  for (const Ref<Character>& candidate : candidates) {
    // CheckAngle is the full width, so the angle off the facing is doubled: at 90, a candidate 40
    // degrees aside gives 80 and stays, and one 50 aside gives 100 and is skipped.
    if (hasCone && 2 * Angle(facing, candidate->Position() - apex) > CheckAngle) continue;
    if (!candidate->OwnerActor || candidate->IsDead()) continue;
    result->AddTarget(candidate, CheckPos, candidate == CastTarget() ? 0 : 1);
    // Compared after adding, so a limit of 0 or less is never met.
    if (std::ssize(result->Targets) == TargetMax) break;
  }
  return result;
}

void TargetCheckBehaviour::Report(const Ref<SkillBehaviourResult>& result) {
  const Ref<Skill> skill = ParentSkill();
  skill->AddResult(result);
  skill->OnAddSkillResult(result);
  TriggerBehaviourFinishEvent();
}

void TargetCheckBehaviour::Recycle() {
  CheckPos = Vec3(0);
  SkillBehaviour::Recycle();
}

void SphereCheck::DoPerform() {
  SkillBehaviour::DoPerform();
  if (!CasterActor()) return;
  Character& caster = *Caster();
  if (ParentTransform) {
    CheckPos = ParentTransform->Position();
  } else if (CheckPosType == SkillPosition::PosCaster || CheckPosType == SkillPosition::PosHelpPoint) {
    CheckPos = caster.Position();
  }
  const FoundCharacters found = ActorManager::Instance().CheckSphereCharacter(caster, CheckPos, CheckRadius);
  // The cone opens from the caster even when the sphere is centred elsewhere.
  Report(Collect(found.ToList(), caster.Position()));
}

}  // namespace tavu
