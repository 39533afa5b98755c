#pragma once

#include "data/conditions/data_parser_helper.h"
#include "game/character/stats/stat_collection.h"

// The caller recomputes the stats.
namespace tavu {

inline void AddFlatBonus(ActorStatsCollection& stats, ActorStatType type, float amount, StatModifierSource source) {
  stats.AddModifier(type, StatModifier::CreateInstance(StatModifierType::StatModifierBaseAdd, amount, source), false);
}

/// From pairs of a stat and an amount: "(1,120)(7,15.5)".
inline void AddFlatBonuses(ActorStatsCollection& stats, std::string_view pairs, StatModifierSource source) {
  for (const auto& [type, amount] : DataParserHelper::getIdAndFloatsFromString(pairs)) {
    AddFlatBonus(stats, static_cast<ActorStatType>(type), amount, source);
  }
}

}  // namespace tavu
