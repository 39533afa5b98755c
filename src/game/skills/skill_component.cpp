/*
 * Works out which characters a node of a skill acts on, and narrows or orders such lists.
 * GetTargets takes the caster, the cast target and the results from the parent skill, so it yields
 * nothing until SetParentSkill has been called. The static helpers need no parent: they work on
 * the list they are given and can be chained. Their stat and distance variants share Pick and
 * Arrange, and differ in the measure they pass.
 */
#include "game/skills/skill_component.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/scene/scene_object.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/buffs/buff.h"
#include "game/buffs/buff_container.h"
#include "game/character/character.h"
#include "game/character/stats/character_stats.h"
#include "game/skills/skill.h"
#include "game/skills/skill_ai.h"
#include "game/skills/value_source.h"

namespace tavu {
namespace {

constexpr float kDefaultRadius = 5;
/// A value at or beyond this never counts as the least or the greatest.
constexpr float kExtremeBound = 1e7f;

CharacterList ListOf(const Ref<Character>& chara) { return chara ? CharacterList{chara} : CharacterList{}; }

// Each character appears once, in the order first found: results that hit A, B and then B, C give
// A, B, C.
CharacterList ResultTargets(const Skill& skill) {
  CharacterList targets;
  for (const Ref<SkillBehaviourResult>& result : skill.SkillResults) {
    for (const SkillResultTarget& entry : result->Targets) {
      if (std::ranges::find(targets, entry.Target) == targets.end()) targets.push_back(entry.Target);
    }
  }
  return targets;
}

CharacterList PotentialTargets(const Skill& skill) {
  float radius = skill.CheckRange();
  // The check range comes first, then the cast range, then the default: 0 and 8 give 8, while 0
  // and 0 give 5.
  if (radius <= 0) radius = skill.CastRange() > 0 ? skill.CastRange() : kDefaultRadius;
  // Needs a caster; GetTargets has already returned if there is none.
  Character& caster = *skill.Caster();
  CharacterList targets =
      ActorManager::Instance().CheckSphereCharacter(caster, caster.Position(), radius, skill.skillAlignment).ToList();
  std::erase_if(targets, [](const Ref<Character>& target) { return !SkillAI::IsTargetValid(target->OwnerActor); });
  return targets;
}

// The skill's caster goes first. The buff's caster is tried if there is no skill, or if the
// skill's caster is missing or dead.
Ref<Character> LivingSourceOf(const SkillResult& result) {
  const auto isAlive = [](const Ref<Character>& chara) { return chara && !chara->IsDead(); };
  if (result.skill && isAlive(result.skill->Caster())) return result.skill->Caster();
  return result.buff && isAlive(result.buff->Caster()) ? result.buff->Caster() : nullptr;
}

bool IsSorting(SortOrder order) { return order == SortOrder::Ascend || order == SortOrder::Descend; }
bool IsPicking(SortOrder order) { return order == SortOrder::Min || order == SortOrder::Max; }

/// Of equals, the first.
template <class Measure>
Ref<Character> Pick(const CharacterList& targets, SortOrder order, Measure measure) {
  // Negating the values lets one "less than" test serve both orders: for `Max`, 30 and 80 become
  // -30 and -80, and -80 wins. Since `best` starts at the bound, `Min` passes over 1e7 and above,
  // and `Max` over -1e7 and below. If no target gets under it, the choice stays empty.
  const float sign = order == SortOrder::Min ? 1 : -1;
  float best = kExtremeBound;
  Ref<Character> choice;
  for (const Ref<Character>& target : targets) {
    if (const float value = sign * measure(target); value < best) {
      best = value;
      choice = target;
    }
  }
  return choice;
}

// The sorts are stable, so equals keep their order. If Pick finds nobody, or the order is none of
// the four, the list comes back as it was.
template <class Measure>
CharacterList Arrange(CharacterList targets, SortOrder order, Measure measure) {
  if (order == SortOrder::Ascend) std::ranges::stable_sort(targets, std::less{}, measure);
  if (order == SortOrder::Descend) std::ranges::stable_sort(targets, std::greater{}, measure);
  const Ref<Character> choice = IsPicking(order) ? Pick(targets, order, measure) : nullptr;
  return choice ? CharacterList{choice} : targets;
}

auto ByStat(ActorStatType type, ActorStatValueType valueType) {
  // A missing reading counts as 0, so under `Min` such a character beats one with 40.
  return [=](const Ref<Character>& chara) { return ReadStat(*chara, type, valueType).value_or(0); };
}

auto ByDistanceFrom(Vec3 pos) {
  return [=](const Ref<Character>& chara) { return Distance(chara->Position(), pos); };
}

}  // namespace

TAVU_REFLECT(SkillComponent, GameComponent, TargetType, TargetSpecialId, Position, TimeDelay);

void SkillComponent::SetParentSkill(const Ref<Skill>& skill) {
  // Setting the same skill again leaves its window open. The old parent has to be told before the
  // assignment lets go of it.
  if (parentSkill_ && parentSkill_ != skill && parentSkill_->IsNextSkillWindowOpen()) {
    parentSkill_->DisableThisSkillAndActiveParentSkill();
  }
  parentSkill_ = skill;
}

Ref<Character> SkillComponent::Caster() const { return parentSkill_ ? parentSkill_->Caster() : nullptr; }

void SkillComponent::Recycle() {
  // Events and jobs are cleared while the parent is still set, so overrides can reach the skill
  // and its caster.
  ClearEvents();
  ClearJobs();
  SetParentSkill(nullptr);
  ParentTransform.Reset();
  ExpireHandles();
  GameComponent::Recycle();
}

CharacterList SkillComponent::GetTargets() {
  if (!parentSkill_) {
    LogError("Skill lost parent!");
    return {};
  }
  const Skill& skill = *parentSkill_;
  const Ref<Character>& caster = skill.Caster();
  // This applies to every target type: even `Self` gives nothing while the caster has no actor.
  if (!caster || !caster->OwnerActor) return {};

  const Ref<SkillResult>& lastResult = skill.lastSkillResult.Result;
  switch (TargetType) {
    case SkillTargetType::Single:
      // A chosen cast target is returned without the validity check that `Potential` applies; the
      // closest one is only a fallback.
      if (skill.CastTarget()) return {skill.CastTarget()};
      return ListOf(ActorManager::Instance().GetClosestTarget(*caster, parentSkill_));
    case SkillTargetType::Self:
      return {caster};
    case SkillTargetType::Result:
      return ResultTargets(skill);
    case SkillTargetType::Potential:
      return PotentialTargets(skill);
    case SkillTargetType::Master:
      return ListOf(caster->Master());
    case SkillTargetType::Special: {
      CharacterList targets = PotentialTargets(skill);
      // Filters the potential targets, so a character with the right id but outside the radius
      // isn't found.
      std::erase_if(targets, [this](const Ref<Character>& target) { return target->Id() != TargetSpecialId; });
      return targets;
    }
    case SkillTargetType::DamageSource:
      // The source must be alive to be returned, whereas `DamageTarget` below also returns a dead
      // target.
      return ListOf(lastResult ? LivingSourceOf(*lastResult) : nullptr);
    case SkillTargetType::DamageTarget:
      return ListOf(lastResult ? lastResult->Target : nullptr);
    default:
      return {};
  }
}

CharacterList SkillComponent::GetTargetsByBuff(const CharacterList& targets, int buffId, bool lacking) {
  CharacterList kept;
  for (const Ref<Character>& target : targets) {
    // With the buff present the left side is false, which matches `lacking` being false; without
    // it both must be true.
    if (!target->Buffs().GetBuff(buffId) == lacking) kept.push_back(target);
  }
  return kept;
}

CharacterList SkillComponent::GetTargetsByStat(CharacterList targets, ActorStatType statType, SortOrder order,
                                               ActorStatValueType statValueType) {
  if (IsSorting(order)) {
    // Sorting removes those without the vital instead of ranking them as 0. `Min` and `Max` skip
    // this step and keep the value type that was asked for.
    std::erase_if(targets, [=](const Ref<Character>& target) { return !target->Stats().GetVital(statType); });
    statValueType = ActorStatValueType::CurrentValue;
  }
  return Arrange(std::move(targets), order, ByStat(statType, statValueType));
}

Ref<Character> SkillComponent::GetTargetByStat(const CharacterList& targets, ActorStatType statType, SortOrder order,
                                               ActorStatValueType statValueType) {
  // This can be empty for a list that isn't, if every value lies beyond Pick's bound.
  if (IsPicking(order)) return Pick(targets, order, ByStat(statType, statValueType));
  return targets.empty() ? nullptr : targets.front();
}

CharacterList SkillComponent::GetTargetsByDistance(CharacterList targets, Vec3 pos, SortOrder order) {
  // If `Min` or `Max` finds nobody, this returns the whole list, while GetTargetByDistance returns
  // nothing.
  return Arrange(std::move(targets), order, ByDistanceFrom(pos));
}

Ref<Character> SkillComponent::GetTargetByDistance(const CharacterList& targets, Vec3 pos, SortOrder order) {
  return IsPicking(order) ? Pick(targets, order, ByDistanceFrom(pos)) : nullptr;
}

}  // namespace tavu
