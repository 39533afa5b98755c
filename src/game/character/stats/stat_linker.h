#pragma once

#include <array>

#include "engine/core/enum_names.h"
#include "engine/core/handle.h"

namespace tavu {

class ActorAttribute;
class ActorStat;
class ActorStatsCollection;

TAVU_ENUM(ActorStatLinkerType, None, Ratio, Power, AgilityAttackSpeed, CriticalRate, DodgeRate, HitRate, ParryRate,
          DamageReduce, MagicalDamageReduce, DPS, SkillHitRate, ResistenceRate);

/// Derives part of an attribute from another stat of the same collection. The attribute holds it by value.
struct ActorStatLinker {
  /// What it adds to `parent`; 0 where the formula has no answer.
  float Value(const ActorAttribute& parent) const;
  /// A ratio linker makes its source worth the power of what it feeds.
  void AddPowerWeight(const ActorAttribute& parent) const;
  /// The same linker, reading the stats of another collection.
  ActorStatLinker CopyFor(ActorStatsCollection* collection) const;

  ActorStatLinkerType LinkerType = ActorStatLinkerType::None;
  Handle<ActorStat> Stat;
  /// For the rate kinds, whose rates fall as this stat grows with the level.
  Handle<ActorStat> LevelParam;
  /// The ratio, or the exponent, or the agility kind's exponent, offset and divisor.
  std::array<float, 3> Params{};
};

}  // namespace tavu
