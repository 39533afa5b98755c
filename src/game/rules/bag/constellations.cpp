/*
 * Works out which constellation stars the player has lit and what they give. GetProgress turns the
 * stored record into a Progress value, and the functions that take one depend on it and the config
 * tables, not on the record. Star bonuses are chosen by career, then parsed from the star row's
 * text. Progress counts complete constellations, so the one being worked on is always numbered one
 * higher.
 */
#include "game/rules/bag/constellations.h"

#include <algorithm>

#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "game/player/items/item.h"
#include "game/rules/maze/plunder_rules.h"

namespace tavu::UIFeatureConstellation {
namespace {

constexpr int kViewableWithoutRecord = 2;

}  // namespace

Progress GetProgress() {
  const Ref<constellation_info>& record = DataStorage::Instance().my_constellation_info;
  if (!record) return {};
  return {.constellation = record->current_constellation, .star = record->current_star, .recorded = true};
}

bool IsStarLit(const Progress& progress, int constellationId, int starId) {
  // With constellation 2 and star 3, all stars of 1 and 2 are lit and so are stars 1 to 3 of
  // constellation 3; its star 4 is not.
  return constellationId <= progress.constellation ||
         (constellationId == progress.constellation + 1 && starId <= progress.star);
}

int MaxViewable(const Progress& progress) {
  // A record at constellation 5 allows 7; at 11 the cap holds it to 12 instead of 13.
  return progress.recorded ? std::min(progress.constellation + 2, kLastConstellation) : kViewableWithoutRecord;
}

Ref<constellation_star_config> GetLastLitStar(const Progress& progress) {
  if (progress.star > 0) {
    return GetConstellationStarConfigByConstellationIdAndStarId(progress.constellation + 1, progress.star);
  }
  // The number of rows serves as the id of the last star, which relies on the stars being numbered
  // from 1 without gaps.
  const int last = static_cast<int>(GetConstellationStarConfigByConstellationId(progress.constellation).size());
  return GetConstellationStarConfigByConstellationIdAndStarId(progress.constellation, last);
}

std::vector<Ref<constellation_config>> GetAllConstellationConfig() {
  return PrototypeStorage::Instance().dict_constellation_config.ToVector();
}

Ref<constellation_config> GetConstellationConfigByConstellationId(int id) {
  return PrototypeStorage::Instance().dict_constellation_config.Find(
      [&](const constellation_config& row) { return row.id == id; });
}

Ref<constellation_star_config> GetConstellationStarConfigByConstellationIdAndStarId(int constellationId, int starId) {
  return PrototypeStorage::Instance().dict_constellation_star_config.Find([&](const constellation_star_config& row) {
    return row.constellation_id == constellationId && row.star_id == starId;
  });
}

std::vector<Ref<constellation_star_config>> GetConstellationStarConfigByConstellationId(int constellationId) {
  const Ref<constellation_config> config = GetConstellationConfigByConstellationId(constellationId);
  if (!config) return {};
  std::vector<Ref<constellation_star_config>> stars;
  for (const Ref<constellation_star_config>& row : PrototypeStorage::Instance().dict_constellation_star_config) {
    // Stops the table walk once the constellation's total is reached, so surplus rows are ignored.
    if (std::ssize(stars) >= config->total_star) break;
    if (row->constellation_id == constellationId) stars.push_back(row);
  }
  return stars;
}

const std::string* StarBonusesForCareer(const constellation_star_config& star) {
  const Ref<character_info>& me = DataStorage::Instance().my_character_info;
  // A missing character record counts as career 0 and ends in the null result, which callers must
  // check before reading.
  switch (me ? me->career : 0) {
    case 1:
      return &star.attrib_zs;
    case 2:
      return &star.attrib_fs;
    case 3:
      return &star.attrib_ck;
    default:
      return nullptr;
  }
}

std::vector<constellation_attr_result> GetConstellationAttrResultByConstellationConfig(
    const constellation_config& config) {
  const std::vector<Ref<constellation_star_config>> stars = GetConstellationStarConfigByConstellationId(config.id);
  const Progress progress = GetProgress();
  std::vector<constellation_attr_result> results;
  for (int number = 1; number <= config.total_star; ++number) {
    const auto star = std::ranges::find(stars, number, &constellation_star_config::star_id);
    // A star number without a row leaves no entry, so use the star field, not the position in the
    // list, to tell which star a result belongs to.
    if (star == stars.end()) continue;
    constellation_attr_result& result = results.emplace_back();
    result.star = number;
    if (const std::string* bonuses = StarBonusesForCareer(**star)) {
      const std::vector<id_and_num> pairs = DataParserHelper::getIdAndNumsFromString(*bonuses);
      // Only the first pair of the list is shown. Without a list for the career, or with no pair
      // in it, the attribute id and value stay 0.
      if (!pairs.empty()) {
        result.attrid = pairs.front().id;
        result.attrvalue = pairs.front().num;
      }
    }
    result.get = IsStarLit(progress, (*star)->constellation_id, (*star)->star_id);
  }
  return results;
}

std::vector<ItemReceived> GetConstellationAward(std::string_view award, bool received) {
  std::vector<ItemReceived> items;
  for (Ref<Item>& item : UIFeaturePlunder::GetItemsByIdAndNumString(award)) {
    // The one claimed flag is repeated on each item of the award.
    items.push_back({.item = std::move(item), .Received = received});
  }
  return items;
}

}  // namespace tavu::UIFeatureConstellation
