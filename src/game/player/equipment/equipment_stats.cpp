/*
 * Collects the bonuses of a profession's stats and turns them into a power score. ConfigurateStats
 * sets up the stats and their links, AddBonus puts flat amounts on them, and ScoreFor weighs the
 * resulting values by a class's power ratios.
 */
#include "game/player/equipment/equipment_stats.h"

#include "game/character/character.h"
#include "game/character/character_database.h"
#include "game/character/stats/character_stats.h"

namespace tavu {

void EquipmentStats::InitWithCharacter(Handle<Character> owner) {
  if (!owner) return;
  Parent = owner;
  SetCharacterLevel(owner->Stats().CharacterLevel());
}

void EquipmentStats::SetCharacterLevel(int level) {
  if (level == level_) return;
  level_ = level;
  // Scaling finishes for every stat before any vital is filled, because a vital's maximum may
  // depend on other stats through links.
  ForEachStat([level](ActorAttribute& stat) { stat.ScaleStat(level); });
  ForEachStat([](ActorAttribute& stat) {
    if (auto* vital = dynamic_cast<ActorVital*>(&stat)) vital->SetToMax();
  });
}

void EquipmentStats::ConfigurateStats(int classType) {
  if (classType == Id()) return;
  SetId(classType);
  ConfigurateStats();
}

void EquipmentStats::ConfigurateStats() {
  ActorStatsCollection::ConfigurateStats();
  const Ref<CharacterAsset> profession = Template();
  if (!profession) return;
  for (const Ref<AttributeAsset>& row : profession->StatAsset.StatConfigs) {
    if (IsStatType(row->StatType)) ConfigurateLinkers(*CreateOrGetAttribute(row->StatType), *row);
  }
}

void EquipmentStats::AddBonus(ActorStatType type, float amount, StatModifierSource source) {
  AddModifier(type, StatModifier::CreateInstance(StatModifierType::StatModifierBaseAdd, amount, source), true);
}

int EquipmentStats::ScoreFor(CharacterClassType classType) const {
  const CharacterDatabase& templates = CharacterDatabase::Instance();
  Ref<CharacterAsset> profession = templates.GetById(static_cast<int>(classType));
  if (!profession) profession = templates.GetById(static_cast<int>(CharacterClassType::Warrior));
  if (!profession) return 0;
  float power = 0;
  // The sum is rounded once, at the end: two stats worth 0.4 each make 0.8 and score 1, where
  // rounding each would score 0.
  for (const Ref<ActorAttribute>& stat : Stats()) {
    power += stat->StatValue() * profession->StatAsset.GetAttribute(stat->StatType)->PowerRatio;
  }
  return RoundToInt(power);
}

void EquipmentStats::Recycle() {
  // Otherwise a reused object given its former level would return early from SetCharacterLevel,
  // leaving its stats unscaled.
  level_ = 0;
  ActorStatsCollection::Recycle();
}

}  // namespace tavu
