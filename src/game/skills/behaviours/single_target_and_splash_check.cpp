/*
 * Looks for characters around a point and makes them the skill's new result. `DoPerform` settles
 * the centre, gathers the living within `CheckRadius`, sorts them and applies the exclusions, then
 * passes the list through `Collect` and `Report`. The skill's earlier results are cleared on the
 * way, even if nobody is found.
 */
#include "game/skills/behaviours/single_target_and_splash_check.h"

#include <algorithm>

#include "engine/core/reflect.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/character/character.h"
#include "game/skills/skill.h"

namespace tavu {

TAVU_REFLECT(SingleTargetAndSplashCheck, TargetCheckBehaviour, skillAlignment, SortType, TargetSortOrder, TargetSortSub,
             SortValueType, ExcludeSelf, ExcludeMainTarget);

void SingleTargetAndSplashCheck::DescribeParameters(GameParameters& parameters) {
  parameters.Add("CheckRadius", CheckRadius);
  parameters.Add("CheckAngle", CheckAngle);
  parameters.Add("TargetMax", TargetMax);
  SkillBehaviour::DescribeParameters(parameters);
}

void SingleTargetAndSplashCheck::DoPerform() {
  const Ref<Character> caster = Caster();
  if (!caster) return;
  SkillBehaviour::DoPerform();
  if (!caster->OwnerActor) return TriggerBehaviourFinishEvent();

  CheckPos = Centre();
  CharacterList candidates =
      ActorManager::Instance().CheckSphereCharacter(*caster, CheckPos, CheckRadius, skillAlignment).ToList();
  // Before the sorting, or a corpse could be picked as the nearest or the weakest.
  std::erase_if(candidates, [](const Ref<Character>& candidate) { return candidate->IsDead(); });
  if (candidates.size() > 1) candidates = Sorted(std::move(candidates));
  if (ExcludeSelf) std::erase(candidates, caster);
  // Those left move up: if A, B and C are sorted in this order and A is the main target, B now
  // leads the list.
  if (ExcludeMainTarget) std::erase(candidates, CastTarget());

  ParentSkill()->SkillResults.clear();
  const Ref<SkillBehaviourResult> result = Collect(candidates, CheckPos);
  result->SortTargetsByOrder();
  Report(result);
}

// The choices fall through in order: `PosTarget` without a target tries the parent transform and
// then the caster. `PosParent` without a transform keeps the `CheckPos` it already has.
Vec3 SingleTargetAndSplashCheck::Centre() const {
  using enum SkillPosition;
  if (CheckPosType == PosCaster || CheckPosType == PosHelpPoint) return Caster()->Position();
  if (CheckPosType == PosTarget && CastTarget()) return CastTarget()->Position();
  if (ParentTransform) return ParentTransform->Position();
  return CheckPosType == PosParent ? CheckPos : Caster()->Position();
}

CharacterList SingleTargetAndSplashCheck::Sorted(CharacterList candidates) const {
  // `TargetSortSub` depends on the sort type: it selects a buff for `Buff` and is read as an
  // `ActorStatType` for `Stats`.
  switch (SortType) {
    case TargetSortType::Buff:
      return GetTargetsByBuff(candidates, TargetSortSub, false);
    case TargetSortType::Stats:
      return GetTargetsByStat(std::move(candidates), static_cast<ActorStatType>(TargetSortSub), TargetSortOrder,
                              SortValueType);
    case TargetSortType::Distance:
      // Distances are taken from `CheckPos`, so it must be set before the sorting.
      return GetTargetsByDistance(std::move(candidates), CheckPos, TargetSortOrder);
    default:
      return candidates;
  }
}

}  // namespace tavu
