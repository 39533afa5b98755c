/*
 * Turns an authored damage into the numbers of one hit. `MakeDamage` copies the authored object,
 * fills in the fighters, then works out the link and after it the modifiers, since their
 * percentages are taken from a base that already holds the link. Level bonuses come from the
 * parent skill, so that has to be set before a hit is made. The authored object itself stays as it
 * was.
 */
#include "game/skills/skill_damage.h"

#include <algorithm>

#include "engine/core/reflect.h"
#include "game/buffs/buff.h"
#include "game/character/character.h"
#include "game/character/character_database.h"
#include "game/character/stats/character_stats.h"
#include "game/skills/skill.h"

namespace tavu {

TAVU_REFLECT(DamageModifier, void, Id, ModType, ModValueType, SubType, Ratio, ValueType, ValueExtend);
TAVU_REFLECT(SkillDamage, void, DamageType, baseValue_, LinkType, LinkStat, LinkSubType, StatValueType, linkValue_,
             ValueExtend, NoCritical, Mods);

float DamageModifier::Value(const SkillDamage& hit) const {
  const SkillDamageModValue source{.ModValueType = ModValueType,
                                   .SubType = SubType,
                                   .Ratio = Ratio,
                                   .ValueType = ValueType,
                                   .ValueExtend = ValueExtend,
                                   .Caster = hit.Caster,
                                   .KeptCaster = hit.Caster ? nullptr : hit.KeptCaster,
                                   .Target = hit.Target,
                                   .skill = hit.ParentSkill,
                                   .buff = hit.ParentBuff};
  return source.Value();
}

void DamageModifier::DescribeParameters(GameParameters& parameters) { parameters.Add("Ratio", Ratio); }

// A damage without a parent skill has no level bonus.
float SkillDamage::LevelDamageBaseValue() const {
  return ParentSkill ? ParentSkill->GetLevelScalerValue(SkillPropertyType::DamageBaseValue) : 0;
}

float SkillDamage::LevelDamageLinkValue() const {
  return ParentSkill ? ParentSkill->GetLevelScalerValue(SkillPropertyType::DamageLinkValue) : 0;
}

void SkillDamage::DescribeParameters(GameParameters& parameters) {
  // Reading gives more than was set: with a level bonus of 20, a value set to 150 reads 170 before
  // any link.
  parameters.Add("BaseValue", [this] { return BaseValue(); }, [this](float value) { SetBaseValue(value); });
  parameters.Add("LinkValue", [this] { return LinkValue(); }, [this](float value) { SetLinkValue(value); });
  const auto modifier = std::ranges::find(Mods, parameters.SubId(), &DamageModifier::Id);
  // Points into `Mods`, so it holds only until that vector changes. An unknown sub-id gives null.
  parameters.AddObject("DamageModifier", modifier != Mods.end() ? &*modifier : nullptr);
}

SkillDamage SkillDamage::MakeDamage(const Ref<Character>& caster, const Ref<Character>& target,
                                    const Ref<Damage>& inputDamage, bool isNormalAttack,
                                    const Ref<const StatReadings>& keptCaster) const {
  // With an authored 100, a level bonus of 20 and no link yet, the copy's `baseValue_` becomes 120
  // and its `BaseValue()` 140.
  SkillDamage hit = *this;
  // The copy adds the level's bonus once more, and skills are balanced for that.
  hit.baseValue_ = BaseValue();
  hit.Caster = caster;
  hit.KeptCaster = caster ? nullptr : keptCaster;
  hit.Target = target;
  hit.InputDamage = inputDamage;
  hit.IsExtraDamage = false;
  if (caster) {
    // A pet without a master links to its own stats. The modifiers still see the pet as the
    // caster.
    const Ref<Character> master = caster->CharaType() == CharacterType::Pet ? caster->Master() : nullptr;
    hit.UpdateLinkValue(master ? master.Get() : caster.Get(), nullptr, isNormalAttack);
  } else if (hit.KeptCaster) {
    hit.UpdateLinkValue(nullptr, &hit.KeptCaster->ForLink(), isNormalAttack);
  }
  hit.UpdateModifiers();
  return hit;
}

void SkillDamage::UpdateLinkValue(Character* caster, const StatReadings* kept, bool isNormalAttack) {
  float link = 0;
  // Takes the place of the configured link, and `LinkValue()` isn't applied to it.
  if (isNormalAttack) {
    // Only a normal attack's own cast makes it, and that needs its caster.
    link = caster ? NormalAttackLink(*caster) : 0;
  } else if (LinkType == DamageLinkType::Damage) {
    link = InputDamage ? InputDamage->DamageValue * LinkValue() : 0;
  } else if (LinkStat != ActorStatType::None) {
    // A stat of 400 with a multiplier of 1.2 and a level bonus of 0.3 links 600.
    link = StatLink(caster, kept) * LinkValue();
  }
  // A small positive link still counts: 0.2 becomes 1, while 0 stays 0.
  value_ = link > 0 && link < 1 ? 1 : Round(link);
}

// Damage per attack is damage per second over attacks per second: 30 over 1.5 gives 20. When the
// first stat is 0, power over the template row's `ValueA` stands in for it, so 300 over 10 gives
// 30 as well.
float SkillDamage::NormalAttackLink(Character& caster) const {
  const CharacterStats& stats = caster.Stats();
  float perSecond = stats.GetValue(ActorStatType::DamagePerSecond);
  if (const Ref<CharacterAsset> asset = perSecond == 0 ? stats.Template() : nullptr) {
    // Relies on the order of the enum: types from `Magical` on use spell power.
    const auto power = DamageType >= SkillDamageType::Magical ? ActorStatType::SpellPower : ActorStatType::AttackPower;
    const Ref<AttributeAsset> row = asset->StatAsset.GetAttribute(power);
    if (row && row->ValueA != 0) perSecond = stats.GetValue(power) / row->ValueA;
  }
  const Ref<ActorAttribute>& speed = stats.GetStat(ActorStatType::AttackSpeed);
  if (perSecond <= 0 || !speed || speed->StatValue() == 0) return 0;
  // The divisor is a base reading; `StatValue()` serves only for the zero check above.
  const float attacksPerSecond = speed->BaseValueRaw() > 0 ? speed->BaseValueRaw() : speed->StatBaseValue();
  return attacksPerSecond != 0 ? perSecond / attacksPerSecond : 0;
}

float SkillDamage::StatLink(Character* caster, const StatReadings* kept) const {
  Character* source = caster;
  if (LinkSubType == SkillDamageLinkSubType::TargetMultiple) {
    source = Target.Get();
  } else if (LinkSubType == SkillDamageLinkSubType::OwnerMultiple) {
    // A buff's owner goes before the skill's caster. `caster` isn't used here, so a pet's master
    // doesn't step in.
    source = ParentBuff ? ParentBuff->Owner().Get() : ParentSkill ? ParentSkill->Caster().Get() : nullptr;
  } else if (!caster) {
    return kept ? ModifyValue(kept->Read(LinkStat, StatValueType).value_or(0), ValueExtend) : 0;
  }
  return source ? ModifyValue(ReadStat(*source, LinkStat, StatValueType).value_or(0), ValueExtend) : 0;
}

void SkillDamage::UpdateModifiers() {
  using enum DamageModifierType;
  const auto sumOf = [this](DamageModifierType type) {
    float sum = 0;
    for (const DamageModifier& modifier : Mods) {
      if (modifier.ModType == type) sum += modifier.Value(*this);
    }
    return sum;
  };
  // Percentages don't build on each other. With a base of 200 and sums of 0.1, 30, 0.2 and 10 in
  // enum order, this is 20 + 30 + 40 + 10 = 100, and `Value()` gives 300.
  const float base = BaseValue();
  modValue_ = Round(base * sumOf(DamageModifierBasePercent) + sumOf(DamageModifierBaseAdd) +
                    base * sumOf(DamageModifierTotalPercent) + sumOf(DamageModifierTotalAdd));
}

}  // namespace tavu
