/*
 * Turns stored raid records into what can be shown of them: the latest round's score and awards,
 * the loot won, the list of past raids and each unit's remaining health. The functions keep no
 * state of their own and read DataStorage or the records passed in. Raids by the player come from
 * my_rob_result_info_arr, raids on the player from dict_rob_result_info_arr. A negative round
 * result counts as a round not fought, and the round count and the finished test both rest on
 * that. Loot texts are read by GetItemsByIdAndNumString, squad and health texts by defendsquads
 * and defendsquadsLeft.
 */
#include "game/rules/maze/plunder_results.h"

#include <utility>

#include "data/data_storage.h"
#include "engine/core/date_time.h"
#include "engine/core/text.h"
#include "game/player/items/item.h"
#include "game/rules/maze/plunder_items.h"
#include "game/rules/maze/plunder_rules.h"
#include "game/rules/maze/plunder_squads.h"
#include "game/rules/pet/roster.h"

namespace tavu::UIFeaturePlunder {
namespace {

constexpr int kMostRecords = 20;
constexpr int kRaidEndedEarly = -3;

// The third result alone decides: zero or more means that the last round was fought, and
// kRaidEndedEarly that the raid stopped before it. Other negative values leave the raid unfinished
// and out of the records.
bool Finished(const rob_result_info& raid) { return raid.result_3 >= 0 || raid.result_3 == kRaidEndedEarly; }

// Each comparison adds 0 or 1, so results of 1, 0 and -1 count as two rounds.
int Fought(const rob_result_info& raid) { return (raid.result_1 >= 0) + (raid.result_2 >= 0) + (raid.result_3 >= 0); }

/// The loot of the first `stars` lists, merged one item an id.
std::vector<Ref<Item>> LootOfStars(const rob_result_info& raid, int stars) {
  // `stars` must not exceed these three lists; GetCurrentPlunderAllAwards checks for 1 to 3 before
  // it calls.
  const std::string* lists[] = {&raid.loot_star_1, &raid.loot_star_2, &raid.loot_star_3};
  std::vector<Ref<Item>> items;
  for (int star = 0; star < stars; ++star) {
    const std::vector<Ref<Item>> more = GetItemsByIdAndNumString(*lists[star]);
    items.insert(items.end(), more.begin(), more.end());
  }
  return CombineItemLst(items);
}

int MyId() {
  const Ref<character_info>& me = DataStorage::Instance().my_character_info;
  return me ? me->id : 0;
}

}  // namespace

// Reads the raid as a running score. With results 1, 0, -1 and one star, RoundIndex is 2, Success
// is false, the score is "1:1", Awards holds the first star's loot and nextRoundAwardCount is the
// number of items in the target's second list.
PlunderResult getPlunderRoundResult(const rob_result_info& resultinfo, const rob_target_info& target) {
  PlunderResult result;
  result.RoundIndex = Fought(resultinfo);
  result.star = resultinfo.star;
  const int results[] = {resultinfo.result_1, resultinfo.result_2, resultinfo.result_3};
  // The count of fought rounds doubles as the position of the latest one, which holds only while
  // rounds are filled in order. Before the first round Success keeps its default of true.
  if (result.RoundIndex >= 1 && result.RoundIndex <= 3) result.Success = results[result.RoundIndex - 1] == 1;
  result.score = ToText(result.star) + ":" + ToText(result.RoundIndex - result.star);
  // Awards follow the stars and not the round, so after a lost round they are still those of the
  // last star won. They hold that star's list alone; GetCurrentPlunderAllAwards merges the lists
  // of all stars won.
  switch (result.star) {
    case 0:
      result.nextRoundAwardCount = static_cast<int>(GetItemsByIdAndNumString(target.loot_star_1).size());
      break;
    case 1:
      result.nextRoundAwardCount = static_cast<int>(GetItemsByIdAndNumString(target.loot_star_2).size());
      result.Awards = GetItemsByIdAndNumString(resultinfo.loot_star_1);
      break;
    case 2:
      result.nextRoundAwardCount = static_cast<int>(GetItemsByIdAndNumString(target.loot_star_3).size());
      result.Awards = GetItemsByIdAndNumString(resultinfo.loot_star_2);
      break;
    // No star is left to win, so nextRoundAwardCount stays 0.
    case 3:
      result.Awards = GetItemsByIdAndNumString(resultinfo.loot_star_3);
      break;
    default:
      break;
  }
  return result;
}

std::vector<Ref<Item>> GetCurrentPlunderAllAwards(const rob_result_info& result) {
  return result.star >= 1 && result.star <= 3 ? LootOfStars(result, result.star) : std::vector<Ref<Item>>();
}

std::vector<Ref<Item>> GetPlunderSource(const rob_result_info& robresult) {
  std::vector<Ref<Item>> items = GetItemsByIdAndNumString(robresult.loot_star_1);
  if (robresult.star == 1) return items;
  CombineItems(items, GetItemsByIdAndNumString(robresult.loot_star_2));
  return CombineItems(items, GetItemsByIdAndNumString(robresult.loot_star_3));
}

// A nonzero `type` picks the raids in which the player is the raider, zero those in which the
// player is the target.
std::vector<Ref<rob_result_info>> GetPlunderRecordLst(int type) {
  const DataStorage& store = DataStorage::Instance();
  const int me = MyId();
  std::vector<Ref<rob_result_info>> records;
  const auto take = [&](const Ref<rob_result_info>& raid, int side) {
    // The cap counts in storage order, before the sort below, so the list holds the first 20
    // matches found rather than the 20 latest.
    if (std::ssize(records) < kMostRecords && side == me && Finished(*raid)) records.push_back(raid);
  };
  if (type != 0) {
    for (const Ref<rob_result_info>& raid : store.my_rob_result_info_arr) take(raid, raid->character_id);
  } else {
    for (const int key : store.dict_rob_result_info_arr.Keys()) {
      for (const Ref<rob_result_info>& raid : store.dict_rob_result_info_arr.Get(key)) take(raid, raid->target_id);
    }
  }
  return SortPlunderRecordLstByTime(records);
}

// Sorts in place by exchange and returns the same list, so the reference is valid only as long as
// the caller's vector.
std::vector<Ref<rob_result_info>>& SortPlunderRecordLstByTime(std::vector<Ref<rob_result_info>>& list) {
  for (std::size_t i = 0; i + 1 < list.size(); ++i) {
    for (std::size_t j = i + 1; j < list.size(); ++j) {
      // A blank time is never swapped: times of 10:00, blank and 12:00 become 12:00, blank and
      // 10:00. std::sort couldn't take this rule, because a blank that ties with everything breaks
      // the strict weak ordering it requires.
      if (list[i]->battle_start_time.empty() || list[j]->battle_start_time.empty()) continue;
      if (DateTime::Parse(list[j]->battle_start_time) > DateTime::Parse(list[i]->battle_start_time))
        std::swap(list[i], list[j]);
    }
  }
  return list;
}

std::vector<Ref<rob_battle_info>> GetRobBattleInfoByRobId(int RobId) {
  const RecordListMap<rob_battle_info>& rounds = DataStorage::Instance().dict_rob_battle_info_arr;
  std::vector<Ref<rob_battle_info>> found;
  // Rounds are matched by their result_id, whatever key they are stored under, so each list is
  // searched.
  for (const int key : rounds.Keys()) {
    for (const Ref<rob_battle_info>& round : rounds.Get(key)) {
      if (round->result_id == RobId) found.push_back(round);
    }
  }
  for (std::size_t i = 0; i + 1 < found.size(); ++i) {
    for (std::size_t j = i + 1; j < found.size(); ++j) {
      if (found[j]->row < found[i]->row) std::swap(found[i], found[j]);
    }
  }
  return found;
}

// `isChara` selects the player's own raids; otherwise the lists by key are searched to the end,
// and a match in a later list replaces an earlier one. Without a match the Ref is empty.
Ref<rob_result_info> GetRobResultInfoByRobId(int RobId, bool isChara) {
  const DataStorage& store = DataStorage::Instance();
  if (isChara) return store.my_rob_result_info_arr.Find(&rob_result_info::rob_id, RobId);
  Ref<rob_result_info> found;
  for (const int key : store.dict_rob_result_info_arr.Keys()) {
    if (const Ref<rob_result_info> raid = store.dict_rob_result_info_arr.Get(key).Find(&rob_result_info::rob_id, RobId))
      found = raid;
  }
  return found;
}

// Joins the squad text and the health text by unit id, in squad order. The last four parameters
// describe the character and are used only for the unit with id 0.
std::vector<PlunderUnitResult> GetUnitResultLst(std::string_view unitLst, std::string_view unitResultLst, int Charaid,
                                                std::string_view name, std::string_view avta, int isVip) {
  const std::vector<id_and_LefthpPer> healths = defendsquadsLeft(unitResultLst);
  std::vector<PlunderUnitResult> units;
  for (const id_and_level_and_star_awaken& unit : defendsquads(unitLst)) {
    const auto health = std::ranges::find(healths, unit.id, &id_and_LefthpPer::id);
    // A unit without a health entry is left out of the result.
    if (health == healths.end()) continue;
    PlunderUnitResult result;
    result.Level = unit.level;
    result.hp_per = health->hpper;
    if (unit.id != 0) {
      result.Unitid = unit.id;
      result.Star = unit.star;
      result.Awaken = unit.awaken;
      // A pet without a config row stays in the list, with the default Quality of 1 and no
      // picture.
      if (const Ref<pet_config> pet = UIFeaturePet::GetPetConfigByPetId(unit.id)) {
        result.Quality = pet->rare;
        result.avter = pet->icon;
      }
    } else {
      // Star, Awaken and Quality keep their defaults for the character.
      result.IsChara = true;
      result.Unitid = Charaid;
      result.IsVip = isVip;
      result.avter = avta;
      result.name = name;
    }
    units.push_back(result);
  }
  return units;
}

// Writes the format that defendsquadsLeft reads: units 0 and 12 give "(0,1),(12,1),". The trailing
// comma does no harm there, since only the first two parts of an entry are read.
std::string GetRobBattleDefendSquadHpLeftSrt(std::string_view defend_squad) {
  std::string text;
  for (const id_and_level_and_star_awaken& unit : defendsquads(defend_squad)) text += "(" + ToText(unit.id) + ",1),";
  return text;
}

}  // namespace tavu::UIFeaturePlunder
