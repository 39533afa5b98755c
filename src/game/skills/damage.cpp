/*
 * Fills in a damage from a skill or a buff and then changes its value in place. A pet's normal
 * attack is scaled down during setup; reductions and the random spread are separate steps for the
 * caller. Each step works on what the previous one left and rounds or truncates it, so their order
 * can change the outcome.
 */
#include "game/skills/damage.h"

#include "data/prototype_storage.h"
#include "engine/core/random.h"
#include "game/character/stats/character_stats.h"
#include "game/player/pets/pet.h"
#include "game/skills/skill.h"
#include "shell/game_debug.h"

namespace tavu {
namespace {

constexpr float kSmallestSpreadValue = 10;
constexpr float kSpread = 0.05f;
constexpr float kPetShareBase = 0.2f;
constexpr float kPetSharePerRarity = 0.1f;

}  // namespace

void Damage::SetupObject(const Ref<Skill>& skill, SkillDamageType type, int value, bool isCritical) {
  SourceSkill = skill;
  DamageType = type;
  DamageValue = static_cast<float>(value);
  IsCritical = isCritical;
  if (skill->Caster() && skill->Caster()->CharaType() == CharacterType::Pet) PetCalcHandicap(*skill);
}

void Damage::SetupObject(const Ref<Buff>& buff, SkillDamageType type, int value) {
  SourceBuff = buff;
  DamageType = type;
  DamageValue = static_cast<float>(value);
  IsCritical = false;
}

// The share is 0.2 plus 0.1 per rarity, divided by attack speed so that faster pets hit for less
// each time. At rarity 3, damage 100 and speed 1.25, the result is 0.5 * 100 / 1.25 = 40. Without
// a config row the share is 1, and without a speed the damage is 0.
void Damage::PetCalcHandicap(const Skill& skill) {
  if (skill.Type() != SkillType::NormalAttck) return;
  const Ref<Pet> pet = skill.Caster().As<Pet>();
  const Ref<pet_config> row = PrototypeStorage::Instance().dict_pet_config.Get(pet->PetId);
  const float share = row ? static_cast<float>(row->rare) * kPetSharePerRarity + kPetShareBase : 1;
  const Ref<ActorAttribute> attackSpeed = pet->Stats().GetStat(ActorStatType::AttackSpeed);
  const float speed = attackSpeed ? attackSpeed->StatBaseValue() * (1 + pet->petConfig.AttackSpeedRate) : 0;
  DamageValue = speed != 0 ? Round(share * DamageValue / speed) : 0;
}

void Damage::CalculateReduceDamage(Character& target) {
  Reduce(target.Stats().GetValue(ActorStatType::DamageReduce),
         target.Stats().GetValue(ActorStatType::MagicalDamageReduce));
}

void Damage::CalculateFinalReduceDamage(Character& target) {
  Reduce(target.Stats().GetValue(ActorStatType::FinalDamageReduce),
         target.Stats().GetValue(ActorStatType::FinalMagicalDamageReduce));
}

void Damage::Reduce(float physicalShare, float magicalShare) {
  float share = DamageType == SkillDamageType::Physical ? physicalShare : magicalShare;
  if (DamageType == SkillDamageType::Heal) share = 0;
  // A share of 0.25 turns 80 into 60. Above 1 the result is 0, so a reduction can't turn damage
  // negative, while a negative share raises it.
  DamageValue = Round(DamageValue * (share > 1 ? 0 : 1 - share));
}

void Damage::RandomDamage() {
  if (GameDebug::DisableRandomDamage || DamageValue < kSmallestSpreadValue) return;
  // Truncation pulls the spread down: 100 gives 95 to 105, but 10 gives only 9 or 10.
  DamageValue = static_cast<float>(TruncateToInt(DamageValue * (1 + Random::Range(-kSpread, kSpread))));
}

}  // namespace tavu
