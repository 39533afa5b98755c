/*
 * Rates a situation, a character or a position for the utility AI, reading the live game and the
 * character's blackboard without changing either. The scorers that answer a yes-or-no question
 * pass it through ScoreIf, so Not swaps which answer earns ScoreValue; the distance scorer works
 * out a graded value instead. Those that need another character get it from GetTarget by type and
 * blackboard name, and nothing is kept between calls.
 */
#include "game/ai/uai_scorers.h"

#include "engine/core/reflect.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/ai/ai_memory.h"
#include "game/character/character.h"
#include "game/skills/skill.h"
#include "game/skills/skill_manager.h"

namespace tavu {

TAVU_REFLECT(ScorerFixed, UAIScorer);
TAVU_REFLECT(ScorerHealthBelowThreshold, ScorerFixed);
TAVU_REFLECT(ScorerCurrentGameMode, ScorerFixed, gameModeType);
TAVU_REFLECT(ScorerCloseToWaypoint, UAIScorer);
TAVU_REFLECT(ScorerHasEnemies, UAIScorer);
TAVU_REFLECT(ScorerHasTarget, UAIScorer);
TAVU_REFLECT(ScorerIsCasting, UAIScorer);
TAVU_REFLECT(ScorerTargetIsAlive, UAIScorer);
TAVU_REFLECT(ScorerHasSkillToCast, UAIScorer);
TAVU_REFLECT(ScorerCheckTargetType, UAIScorer, CharaType);
TAVU_REFLECT(ScorerTargetDistance, UAIScorer, PreferFarther, DistanceMin, DistanceMax, TargetType);
TAVU_REFLECT(ScorerPosHasOther, UAIScorer, CheckSelfRadius, CheckRadius);

// With a ScoreValue of 1, a filled list gives 1 and an empty one 0; with Not set it is the other
// way round.
float ScorerHasEnemies::Score(UAIControllerInst& instance) const {
  return ScoreIf(!instance.Memories().MemoryChara.GetListParam(ParamName).empty());
}

// Asks only whether the handle is set, not whether that character is alive.
float ScorerHasTarget::Score(UAIControllerInst& instance) const {
  return ScoreIf(static_cast<bool>(GetTarget(instance, AITargetType::Target, ParamName)));
}

float ScorerIsCasting::Score(UAIControllerInst& instance) const {
  return ScoreIf(static_cast<bool>(instance.Chara->CurrentSkill()));
}

// An empty handle counts as a failed test, so with Not set it earns ScoreValue just as a dead
// character does.
float ScorerTargetIsAlive::ScoreCharacter(UAIControllerInst& /*instance*/, Handle<Character> chara) const {
  return ScoreIf(chara && !chara->IsDead());
}

// One skill in the active bag that passes both checks is enough; empty slots are passed over.
float ScorerHasSkillToCast::ScoreCharacter(UAIControllerInst& /*instance*/, Handle<Character> chara) const {
  const auto isReady = [](const Ref<Skill>& skill) {
    return skill && skill->CheckConditions() && skill->CheckCoolDown();
  };
  return ScoreIf(chara && std::ranges::any_of(chara->SkillMgr().activeEquipBag().Skills(), isReady));
}

float ScorerCheckTargetType::ScoreCharacter(UAIControllerInst& instance, Handle<Character> chara) const {
  // GetTarget answers with the character itself for types that it doesn't know. Without this test,
  // None or Friend would match the character as if it were Self.
  const bool known =
      CharaType == AITargetType::Master || CharaType == AITargetType::Target || CharaType == AITargetType::Self;
  return ScoreIf(chara && known && chara == GetTarget(instance, CharaType, ParamName));
}

float ScorerTargetDistance::ScorePosition(UAIControllerInst& instance, Vec3 position) const {
  const Handle<Character> target = GetTarget(instance, TargetType, ParamName);
  if (!target || !target->OwnerActor) return 0;
  const float distance = Distance(position, target->Position());
  // Both ends of the band count as inside. Equal bounds give 0, and reversed ones shut out every
  // distance, so the width divided by below is above 0.
  if (distance < DistanceMin || distance > DistanceMax || DistanceMax == DistanceMin) return 0;
  const float width = DistanceMax - DistanceMin;
  return PreferFarther ? ScoreValue * distance / width : ScoreValue * (1 - distance / width);
}

float ScorerPosHasOther::ScorePosition(UAIControllerInst& instance, Vec3 position) const {
  const Character& self = *instance.Chara;
  // With a CheckRadius of 1, a counted radius of 0.5 and another character of radius 0.5, a
  // position is taken when that character is less than 2 away; at exactly 2 it is free.
  const float reach = CheckRadius + (CheckSelfRadius ? self.Radius() : 0);
  const auto near = [&](const Ref<Character>& other) {
    return other.Get() != &self && Distance(other->Position(), position) < other->Radius() + reach;
  };
  // Walked in place: every sampled position is scored, and a copy of the registry for each would allocate.
  const auto& kinds = ActorManager::Instance().Charas();
  return ScoreIf(std::ranges::any_of(kinds, [&](const auto& kind) { return std::ranges::any_of(kind.second, near); }));
}

}  // namespace tavu
