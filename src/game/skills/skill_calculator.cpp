/*
 * Turns one hit into a result. Both StartCalculate overloads turn away targets out of reach; the
 * one for skills then rolls an outcome, and the damage of a landed hit goes on to
 * DoCalculateDamage, which scales, reduces and applies it between the signals. Skills and buffs
 * share that last function, so it has to cope with a missing caster. A hit that is stopped by the
 * roll raises OnResult alone, without a damage record.
 */
#include "game/skills/skill_calculator.h"

#include <algorithm>

#include "data/prototype_storage.h"
#include "engine/core/random.h"
#include "game/buffs/buff.h"
#include "game/character/character.h"
#include "game/character/character_states.h"
#include "game/character/stats/character_stats.h"
#include "game/modes/game_root.h"
#include "game/skills/skill.h"
#include "game/skills/skill_damage.h"
#include "game/skills/value_source.h"
#include "shell/game_debug.h"

namespace tavu {
namespace {

/// The `hit_calculate_type` under which one draw decides a normal attack.
constexpr int kSingleRollTable = 1;

// The defaults describe a plain hit, so an outcome built from `isCritical` alone has landed, and
// one built from a type alone isn't critical.
struct Outcome {
  SkillResultType type = SkillResultType::Hit;
  bool isCritical = false;
};

float StatOf(Character& chara, ActorStatType type) { return chara.Stats().GetValue(type); }

bool IsInvincible(Character& chara) { return chara.CharaStates().HasState(CharacterStateType::Invincible); }

// Without damage an invincible target passes here, so that RollOutcome can report an enemy as
// `Immune`. With damage other than a heal it is turned away, and no event is raised.
bool IsOutOfReach(Character& target, const SkillDamage* damage) {
  return target.IsDead() || (damage && damage->DamageType != SkillDamageType::Heal && IsInvincible(target));
}

// The hit rate gained above its raw base: a base of 0.9 raised to 1 gives 0.1. A missing stat, or
// one below its base, gives 0.
float HitBonus(Character& caster) {
  const Ref<ActorAttribute>& hitRate = caster.Stats().GetStat(ActorStatType::HitRate);
  return hitRate ? std::max(0.0f, hitRate->StatValue() - hitRate->BaseValueRaw()) : 0;
}

Outcome RollNormalAttack(Character& caster, Character& target, float roll) {
  const float hitBonus = HitBonus(caster);
  const float dodge = std::max(0.0f, StatOf(target, ActorStatType::DodgeRate));
  const float parry = std::max(0.0f, StatOf(target, ActorStatType::ParryRate));
  const float critical = StatOf(caster, ActorStatType::CriticalRate);
  const float antiCritical = StatOf(target, ActorStatType::AntiCriticalRate);
  if (roll < dodge - hitBonus) return {SkillResultType::Dodge};

  const Ref<battle_setting>& setting = PrototypeStorage::Instance().s_battle_setting;
  if (setting && setting->hit_calculate_type == kSingleRollTable) {
    const float stopped = dodge + parry - hitBonus;
    if (roll < stopped) return {SkillResultType::Parry};
    // Hit bonus left over after dodge and parry must not eat into the critical range, so that
    // range starts no lower than 0.
    return {.isCritical = roll < std::max(0.0f, stopped) + critical - antiCritical};
  }
  // Without the table, parry and critical each get a draw of their own, and the hit bonus counts
  // against dodge alone.
  if (Random::Value() < parry) return {SkillResultType::Parry};
  return {.isCritical = Random::Value() < critical - antiCritical};
}

Outcome RollOutcome(const Skill& skill, Character& target, bool dealsDamage) {
  Character& caster = *skill.Caster();
  const float roll = Random::Value();
  const float critical = StatOf(caster, ActorStatType::CriticalRate);
  // The caster's own side can't dodge, parry, resist or be immune, and its anti-critical rate
  // isn't counted.
  if (target.ActorAlignment() == caster.ActorAlignment()) return {.isCritical = roll < critical};
  if (IsInvincible(target)) return {SkillResultType::Immune};
  if (skill.Type() == SkillType::NormalAttck) return RollNormalAttack(caster, target, roll);
  if (SkillCalculator::CheckResist(caster, target)) return {SkillResultType::Resist};
  return {.isCritical = dealsDamage && Random::Value() < critical - StatOf(target, ActorStatType::AntiCriticalRate)};
}

// The stat is what a critical hit adds: 0.5 gives a factor of 1.5. A caster without the stat is
// given one with a base of 1, which stays in its stats.
float CriticalFactor(Character& caster) {
  CharacterStats& stats = caster.Stats();
  if (!stats.ContainStat(ActorStatType::CriticalDamage)) {
    stats.CreateOrGetAttribute(ActorStatType::CriticalDamage)->SetBaseValue(1);
  }
  return 1 + stats.GetValue(ActorStatType::CriticalDamage);
}

bool IsPVPBattle() {
  const Handle<GameModeBase> mode = GameRoot::CurrentGameMode();
  return mode && mode->IsPVP();
}

/// The bonus is the caster's, so a buff keeps it once its caster has gone.
float PVPDamageAddOf(const Ref<Character>& caster, const Ref<Buff>& buff) {
  if (caster) return StatOf(*caster, ActorStatType::PVPDamageAdd);
  const Ref<const StatReadings> kept = buff ? buff->CasterStats() : nullptr;
  return kept ? kept->Read(ActorStatType::PVPDamageAdd, ActorStatValueType::None).value_or(0) : 0;
}

}  // namespace

// Runs when Instance is first called. If there are no settings by then, the rate stays at 1.
SkillCalculator::SkillCalculator() {
  if (const Ref<battle_setting>& setting = PrototypeStorage::Instance().s_battle_setting) {
    DamageRate = setting->global_damage_rate;
  }
}

SkillCalculator& SkillCalculator::Instance() {
  static SkillCalculator instance;
  return instance;
}

bool SkillCalculator::CompareValue(CompareType compareType, float value1, float value2) {
  switch (compareType) {
    case CompareType::Equal:
      return value1 == value2;
    case CompareType::Greater:
      return value1 > value2;
    case CompareType::EqualOrGreater:
      return value1 >= value2;
    case CompareType::Less:
      return value1 < value2;
    case CompareType::EqualOrLess:
      return value1 <= value2;
    default:
      return false;
  }
}

// True means resisted. A skill hit rate of 0.9 against a resistance of 0.2 resists on a draw of
// 0.7 or more.
bool SkillCalculator::CheckResist(Character& caster, Character& target) {
  return Random::Value() >= StatOf(caster, ActorStatType::SkillHitRate) - StatOf(target, ActorStatType::ResistenceRate);
}

bool SkillCalculator::CheckMiss(const Skill& skill) {
  return skill.Type() == SkillType::NormalAttck && Random::Value() > StatOf(*skill.Caster(), ActorStatType::HitRate);
}

Ref<SkillResult> SkillCalculator::MakeResult(const Ref<Character>& target) const {
  const auto result = MakeRef<SkillResult>();
  result->Target = target;
  result->SourceBehaviour = SourceBehaviour;
  return result;
}

bool SkillCalculator::StartCalculate(const Ref<Skill>& skill, const SkillDamage* damage, const Ref<Character>& target) {
  if (IsOutOfReach(*target, damage)) return false;
  const Ref<SkillResult> result = MakeResult(target);
  result->skill = skill;
  const Outcome outcome = RollOutcome(*skill, *target, damage != nullptr);
  if (outcome.type != SkillResultType::Hit) {
    result->ResultType = outcome.type;
    OnResult.Raise({result});
    return false;
  }
  if (damage) CalculateDamage(result, *damage, outcome.isCritical && !damage->NoCritical);
  return true;
}

bool SkillCalculator::StartCalculate(const Ref<Buff>& buff, const SkillDamage& damage, const Ref<Character>& target) {
  if (IsOutOfReach(*target, &damage)) return false;
  const Ref<SkillResult> result = MakeResult(target);
  result->buff = buff;
  // Passing false is also needed for a buff without a caster, since a critical hit reads its
  // caster's stats.
  CalculateDamage(result, damage, false);
  return true;
}

void SkillCalculator::CalculateDamage(const Ref<SkillResult>& result, const SkillDamage& damage, bool isCritical) {
  // The debug switch sets the value to 0 instead of skipping the hit, so the events are still
  // raised.
  const bool isDisabled = GameDebug::DisableNormalAttack && result->skill && damage.ParentSkill &&
                          damage.ParentSkill->Type() == SkillType::NormalAttck;
  const Ref<Damage> record = ObjectPool<Damage>::Instance().GetObjectFromPool();
  record->SourceSkill = result->skill;
  record->SourceBuff = result->buff;
  record->DamageType = damage.DamageType;
  record->DamageValue = isDisabled ? 0 : damage.Value();
  record->IsCritical = isCritical;
  record->IsExtraDamage = damage.LinkType == DamageLinkType::Damage || damage.IsExtraDamage;
  DoCalculateDamage(result, record);
}

void SkillCalculator::DoCalculateDamage(const Ref<SkillResult>& result, const Ref<Damage>& damage) {
  const Ref<Character> caster = result->Source();  // A buff may have none.
  const Ref<Character> target = result->Target;
  // A reference into the record, so changes that listeners make there carry on. A critical Chaos
  // hit of 100 with a factor of 1.5 becomes 150; a PVP bonus of 0.1 against a reduction of 0.3
  // makes it 120, and a damage rate of 0.5 makes it 60 before the spread.
  float& value = damage->DamageValue;

  if (damage->IsCritical) value = Round(value * CriticalFactor(*caster));
  if (damage->DamageType != SkillDamageType::Chaos) {
    damage->CalculateReduceDamage(*target);
    damage->CalculateFinalReduceDamage(*target);
  }
  if (damage->DamageType != SkillDamageType::Heal && IsPVPBattle()) {
    const float bonus = PVPDamageAddOf(caster, result->skill ? nullptr : result->buff);
    // A reduction greater than 1 plus the bonus would make the damage negative, hence the floor.
    value = std::max(0.0f, value * (1 + bonus - StatOf(*target, ActorStatType::PVPDamageReduce)));
  }

  result->ResultType = SkillResultType::Hit;
  result->FinalDamage = damage;
  OnBeforeApplyDamage.Raise({result});
  if (caster) caster->TriggerMadeDamageEvent(damage, target);

  value = Round(value * DamageRate);
  damage->RandomDamage();
  OnResult.Raise({result});
  target->ApplyDamage(damage);
  OnApplyResult.Raise({result});
  damage->Recycle();
}

}  // namespace tavu
