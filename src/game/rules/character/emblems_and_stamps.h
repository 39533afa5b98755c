#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace tavu {

struct emblem_config;
struct stamp_config;
struct stamp_info;
struct stamp_level_config;
struct stamp_tier_config;

namespace UIFeatureChara {

// The emblems of the player's class.
Ref<emblem_config> GetEmblemConfigByEmblemGradeAndEmblemStar(int grade, int star);
/// Empty without a profession record.
Ref<emblem_config> GetMyEmblemConfig();
/// The largest id; 0 if the class has none.
int GetMaxEmblemConfigId();
/// The first row, in table order, with a larger id; empty after the last.
Ref<emblem_config> GetNextEmblemConfigId(int id);
/// A line for each grade's extra effects: those the player has reached in blue, those ahead in grey. Needs the
/// profession record.
std::string GetEmblemAditionalEffect();

Ref<stamp_config> GetStampConfigByStampId(int id);
Ref<stamp_level_config> GetStampLevelConfigByStampIdAndStampLevel(int stampId, int level);
Ref<stamp_tier_config> GetStampTierConfigByStampIdAndLevel(int stampId, int tierLevel);
Ref<stamp_tier_config> GetStampTierConfigByStampTierIdAndLevel(int tierId, int tierLevel);
/// The bonuses of the stamp's set, up to three lines: the one in force, coloured, once three of the set are placed,
/// and those ahead with what they need. Empty for an unknown stamp; the level changes nothing.
std::string GetStampTierConfigDesByStampIdAndLevel(int stampId, int level);
/// The player's stamps of a slot position: the placed ones, then the spare ones, best first.
std::vector<Ref<stamp_info>> GetStampInfoList(int part);
/// The stamps that are in no slot, best first.
std::vector<Ref<stamp_info>> GetSellStampInfoList();

}  // namespace UIFeatureChara

/// Stamps of one set that make it active.
inline constexpr int kSetSize = 3;

}  // namespace tavu
