/*
 * The concrete steps of a utility AI, which pass their results to each other through the
 * instance's blackboard. One step lists enemies or sample positions under a name, another scores a
 * list and saves the best entry, and another moves the character to what was saved. Names must
 * therefore agree between the step that writes and the step that reads. The definitions are const,
 * so what changes during a run is kept in the instance and its character, and several steps are
 * throttled by named timers.
 */
#include "game/ai/uai_actions.h"

#include <limits>
#include <string>

#include "engine/core/reflect.h"
#include "engine/navigation/navigation.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/actors/navigation_agent.h"
#include "game/ai/ai_memory.h"
#include "game/character/character.h"
#include "game/character/stats/character_stats.h"
#include "game/skills/skill.h"
#include "game/skills/skill_manager.h"

namespace tavu {
namespace {

constexpr float kArrivalDistance = 0.1f;

// The actions' timers, named once: the actions run at every frame, and a longer name made anew would allocate.
const std::string kLookForEnemiesTimer = "last_look_for_enemies_time";
const std::string kLookForPositionsTimer = "last_look_for_positions_time";
const std::string kBestPositionTimer = "set_best_position";
const std::string kMoveToTargetTimer = "move_to_target";

float SightOf(Character& chara) { return chara.Stats().GetValue(ActorStatType::SightRange); }

}  // namespace

TAVU_REFLECT(UAIActionLookForEnemies, UAIAction);
TAVU_REFLECT(UAIActionLookForPositions, UAIAction, TargetType, CheckSight, SampleRadius, SampleDensity);
TAVU_REFLECT(UAIActionSetBestPosition, UAIAction);
TAVU_REFLECT(UAIActionMoveToTarget, UAIAction, TargetPosName, MoveType);
TAVU_REFLECT(UAIActionMoveToCharaSimple, UAIAction, Back);
TAVU_REFLECT(UAIActionSetBestSkillAndTarget, UAIAction);
TAVU_REFLECT(UAIActionLookToPosition, UAIAction);
TAVU_REFLECT(UAIActionSetBestTarget, UAIAction);

void UAIActionLookForEnemies::Act(UAIControllerInst& instance) const {
  if (ParamToSaveName.empty() || !UpdateActionInterval(instance, kLookForEnemiesTimer)) return;
  auto& enemies = instance.Memories().MemoryChara.GetListParam(ParamToSaveName);
  // Cleared before the sight check, so a character whose sight drops to 0 also loses its old list.
  enemies.clear();
  if (SightOf(*instance.Chara) <= 0) return;
  for (const Ref<Character>& other : ActorManager::Instance().AllCharacters()) {
    // The character never lists itself: its side is either `None` or equal to its own.
    const Alignment side = other->ActorAlignment();
    if (side != Alignment::None && side != instance.Chara->ActorAlignment()) enemies.push_back(other.Get());
  }
}

void UAIActionLookForPositions::Act(UAIControllerInst& instance) const {
  if (ParamToSaveName.empty() || !UpdateActionInterval(instance, kLookForPositionsTimer)) return;
  const Handle<Character> target = GetTarget(instance, TargetType, "target");
  // Without a target the grid lies round the character itself.
  const Vec3 centre = (target ? target : instance.Chara)->Position();
  const float sight = SightOf(*instance.Chara);
  // A sight of 0 or less sets no limit. With a radius of 10 and a sight of 6, the square's side is
  // 6 and `half` is 3.
  const float half = (CheckSight && sight > 0 ? std::min(SampleRadius, sight) : SampleRadius) / 2;

  std::vector<Vec3>& positions = instance.Memories().MemoryVector3.GetListParam(ParamToSaveName);
  positions.clear();
  // Without a usable grid the centre is the only candidate. The check also keeps a step of 0 out
  // of the loops below, which would never end.
  if (half <= 0 || SampleDensity <= 0) return positions.push_back(centre);
  // The upper edge is excluded. With `half` 3 and a step of 1.5, x takes -3, -1.5, 0 and 1.5,
  // which makes 16 samples. Each is moved to the nearest navigable point within half a step, or
  // dropped if there is none.
  for (float x = -half; x < half; x += SampleDensity) {
    for (float z = -half; z < half; z += SampleDensity) {
      const auto point = Navigation::NearestPoint({centre.x + x, 0, centre.z + z}, SampleDensity / 2);
      if (point) positions.push_back(*point);
    }
  }
}

void UAIActionSetBestPosition::Act(UAIControllerInst& instance) const {
  if (!UpdateActionInterval(instance, kBestPositionTimer)) return;
  AIMemory<Vec3>& memory = instance.Memories().MemoryVector3;
  const std::vector<Vec3>& positions = memory.GetListParam(ParamToReadName);
  memory.ResetScores(ParamToReadName);
  // Starts below any ordinary score, so a list with only negative ones still has a winner: of -5,
  // -2 and -9 it is -2.
  float best = std::numeric_limits<float>::lowest();
  std::size_t bestIndex = 0;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    float score = 0;
    for (const Ref<UAIScorer>& scorer : Scorers) score += scorer->ScorePosition(instance, positions[i]);
    memory.SetScore(ParamToReadName, i, score);
    if (score > best) {
      best = score;
      bestIndex = i;
    }
  }
  // An empty list leaves the position saved earlier in place.
  if (!positions.empty()) memory.AddParam(ParamToSaveName, positions[bestIndex]);
}

void UAIActionMoveToTarget::Act(UAIControllerInst& instance) const {
  const AIMemory<Vec3>& memory = instance.Memories().MemoryVector3;
  if (!UpdateActionInterval(instance, kMoveToTargetTimer) || !memory.HasParam(TargetPosName)) return;
  Character& chara = *instance.Chara;
  chara.Movement()->movementType = MoveType;
  const Vec3 position = memory.GetParam(TargetPosName);
  const Vec3 way = position - chara.Position();
  // Height is left out, so a point straight above or below counts as reached. An offset of (0.03,
  // 3, 0.04) is 0.05 long here and ends the move.
  if (Length(Vec2(way.x, way.z)) <= kArrivalDistance) return;
  // Smooth movement goes directly to the movement component, while the other types go through the
  // navigation agent.
  if (MoveType == MovementType::SmoothToTarget) {
    chara.Movement()->MoveTo(position);
  } else {
    chara.AINaviAgent()->SetTarget(position);
  }
}

void UAIActionMoveToCharaSimple::Act(UAIControllerInst& instance) const {
  const Handle<Character> target = GetTarget(instance, AITargetType::Target, ParamToReadName);
  if (!target) return;
  if (Back) {
    // The agent is given the actor, not a position, and there is no timer here, so each call sets
    // the target again.
    instance.Chara->AINaviAgent()->SetTargetBack(target->OwnerActor);
  } else {
    instance.Chara->AINaviAgent()->SetTarget(target->OwnerActor);
  }
}

void UAIActionSetBestSkillAndTarget::Act(UAIControllerInst& instance) const {
  const Handle<Character> target = GetTarget(instance, AITargetType::Target, ParamToReadName);
  Ref<Skill> choice;
  float best = 0;
  for (const Ref<Skill>& skill : instance.Chara->SkillMgr().activeEquipBag().Skills()) {
    if (!skill) continue;
    // The checks and scorers receive no target of their own, so it is set on the skill before
    // them. Skills that are not chosen keep it too.
    skill->SetCastTarget(target ? RefTo(target.Get()) : nullptr);
    if (!skill->CheckConditions() || !skill->CheckCoolDown()) continue;
    float sum = 0;
    for (const Ref<UAIScorer>& scorer : Scorers) sum += scorer->ScoreSkill(instance, *skill);
    // The first castable skill is taken whatever its sum, and a later one must beat both 0 and the
    // best so far. Sums of -3 and -1 keep the first, while -3 and 2 give the second.
    if (!choice || sum > best) choice = skill;
    best = std::max(best, sum);
  }
  if (choice && !ParamToSaveName.empty()) instance.Memories().MemorySkill.AddParam(ParamToSaveName, choice);
}

}  // namespace tavu
