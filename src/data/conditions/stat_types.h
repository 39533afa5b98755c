// The stat vocabulary lives this low because configuration strings are written in it.
#pragma once

#include "engine/core/enum_names.h"

namespace tavu {

// clang-format off
TAVU_ENUM(ActorStatType,
          None, Health, Mana, Strength, Agility, Endurance, Intellegence, AttackPower, SpellPower, ArmorClass,
          MagicalDefense = 10, CriticalRate, HitRate, DodgeRate, BlockRate, BlockValue, ParryRate, MoveSpeed,
          SightRange, DamageReduce,
          CriticalHitPower = 20, HitPower, DodgePower, ParryPower, AttackSpeed, DamagePerSecond, ToughnessPower,
          MagicalDamageReduce, LevelParam, AntiCriticalRate,
          Shield = 30, RebirthLevel, SkillHitPower, SkillHitRate, ResistencePower, ResistenceRate, AttackSpeedPower,
          CriticalDamage, FinalDamageReduce, FinalMagicalDamageReduce,
          PVPDamageAdd = 40, PVPDamageReduce, Max);
// clang-format on

TAVU_ENUM(ActorStatDisplayType, None, IntValue, FloatValue, Percentage);

TAVU_ENUM(StatModifierType, None, StatModifierBasePercent, StatModifierBaseAdd, StatModifierTotalPercent,
          StatModifierTotalAdd, StatModifierBasePercentFinal, Max);

/// False for `None`, `Max` and numbers outside the enumeration.
constexpr bool IsStatType(ActorStatType type) { return type > ActorStatType::None && type < ActorStatType::Max; }

}  // namespace tavu
