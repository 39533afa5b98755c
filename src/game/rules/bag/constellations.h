#pragma once

#include <string_view>
#include <vector>

#include "engine/core/ref.h"

namespace tavu {

class Item;
struct constellation_config;
struct constellation_star_config;

namespace UIFeatureConstellation {

/// The stat bonus of one star for the player's career, and whether the star is lit.
struct constellation_attr_result {
  int star = 0;  // the star's number, so two stars of one stat read as two rows
  int attrid = 0;
  int attrvalue = 0;
  bool get = false;
};

/// One item of a constellation's award, and whether the award has been claimed.
struct ItemReceived {
  Ref<Item> item;
  bool Received = false;
};

/// The player's progress: the last complete constellation and the lit stars of the next; 0 and 0 without a record.
struct Progress {
  int constellation = 0;
  int star = 0;
  bool recorded = false;
};
Progress GetProgress();
/// Whether star `starId` of constellation `constellationId` is lit.
bool IsStarLit(const Progress& progress, int constellationId, int starId);
/// The star lit last: star S of the constellation in progress, or with none of it lit the last of the one before.
Ref<constellation_star_config> GetLastLitStar(const Progress& progress);
/// The highest constellation that may be viewed: N + 2 at most 12, or 2 without a record.
int MaxViewable(const Progress& progress);

std::vector<Ref<constellation_config>> GetAllConstellationConfig();
Ref<constellation_config> GetConstellationConfigByConstellationId(int id);
Ref<constellation_star_config> GetConstellationStarConfigByConstellationIdAndStarId(int constellationId, int starId);
/// Its star rows in table order, no more than its star total; none for a constellation without a row.
std::vector<Ref<constellation_star_config>> GetConstellationStarConfigByConstellationId(int constellationId);
/// One per star number that has a row, in star order.
std::vector<constellation_attr_result> GetConstellationAttrResultByConstellationConfig(
    const constellation_config& config);
std::vector<ItemReceived> GetConstellationAward(std::string_view award, bool received);
/// A star's attribute list for the player's career; empty for a career without one.
const std::string* StarBonusesForCareer(const constellation_star_config& star);

}  // namespace UIFeatureConstellation

/// The constellations are numbered from 1 to this.
inline constexpr int kLastConstellation = 12;

}  // namespace tavu
