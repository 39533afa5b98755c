// The techs' steps and order, the research items and slots, and research times.
#include <algorithm>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/date_time.h"
#include "game/rules/common/time_text.h"
#include "game/rules/science/science_rules.h"
#include "shell/time_manager.h"

namespace tavu::UIFeaturePersonalScience {
namespace {

/// The unlock of a tech not learnt, else its next level; empty at the top.
Ref<tech_level_config> NextStep(int techid) {
  // Levels start at 1, so for a tech not learnt the unlock is its level 1 row; a tech at level 4
  // gets the row for level 5.
  const Ref<tech_info> learnt = GetTechInfoById(techid);
  return GetTechLevelConfigById(techid, learnt ? learnt->level + 1 : 1);
}

}  // namespace

Ref<tech_config> GetTechConfigById(int id) { return PrototypeStorage::Instance().dict_tech_config.Get(id); }

Ref<tech_level_config> GetTechLevelConfigByConfigId(int id) {
  return PrototypeStorage::Instance().dict_tech_level_config.Get(id);
}

bool CheckTechHaveLearned(int techid) { return GetTechInfoById(techid) != nullptr; }

// "Unlocked" here means learnt: a tech counts once the player's store has a record of it.
std::vector<int> GetUnLockedTechConfigId() {
  std::vector<int> ids;
  for (const Ref<tech_info>& tech : DataStorage::Instance().my_tech_info_arr) ids.push_back(tech->tech_id);
  return ids;
}

std::vector<int> GetLockedTechConfigId() {
  std::vector<int> ids;
  for (const Ref<tech_config>& tech : PrototypeStorage::Instance().dict_tech_config) {
    if (!CheckTechHaveLearned(tech->id)) ids.push_back(tech->id);
  }
  return ids;
}

// Three things must hold: a next step exists, its condition is met, and the first cost is covered.
// A step with an empty cost gives false.
bool CheckTechCanLevelUp(int techid) {
  const Ref<tech_level_config> next = NextStep(techid);
  // An empty condition counts as met and is not passed to the checker.
  if (!next || (!next->condition.empty() && !DataGetHelper::CheckConditionString(next->condition))) return false;
  const std::vector<id_and_num>& costs = DataParserHelper::getIdAndNumsFromString(next->cost);
  return !costs.empty() && DataGetHelper::GetConditionValue(costs.front().id) >= costs.front().num;
}

// Applies the same gate as CheckTechCanLevelUp, but returns the amount held. A 0 can therefore
// mean no next step, an unmet condition, no cost or nothing held.
int GetTechLevelUpCostOwnNum(int techid) {
  const Ref<tech_level_config> next = NextStep(techid);
  if (!next || (!next->condition.empty() && !DataGetHelper::CheckConditionString(next->condition))) return 0;
  const std::vector<id_and_num>& costs = DataParserHelper::getIdAndNumsFromString(next->cost);
  return costs.empty() ? 0 : DataGetHelper::GetConditionValue(costs.front().id);
}

std::vector<int> GetSortedTechConfigId(const std::vector<int>& lst) {
  std::vector<int> ready, rest;
  // Techs that can be raised keep the order they had in `lst`; only the rest are sorted.
  for (const int id : lst) (CheckTechCanLevelUp(id) ? ready : rest).push_back(id);
  // An exchange sort on strict comparisons, as the panels show it.
  for (std::size_t i = 0; i + 1 < rest.size(); ++i) {
    // Compares the plain amounts held, not the share of the price: holding 80 of 500 goes before
    // holding 50 of 60. Techs that are equal can still change places when a later one is swapped
    // past them.
    for (std::size_t j = i + 1; j < rest.size(); ++j) {
      if (GetTechLevelUpCostOwnNum(rest[i]) < GetTechLevelUpCostOwnNum(rest[j])) std::swap(rest[i], rest[j]);
    }
  }
  ready.insert(ready.end(), rest.begin(), rest.end());
  return ready;
}

std::vector<int> GetTechResearchConfigLst() {
  std::vector<int> items;
  for (const Ref<tech_research_config>& row : PrototypeStorage::Instance().dict_tech_research_config) {
    // An item has a row for each duration, so repeats are skipped; the items stay in the order of
    // their first row.
    if (std::ranges::find(items, row->item_id) == items.end()) items.push_back(row->item_id);
  }
  return items;
}

std::vector<Ref<tech_research_config>> GetSelectTechResearchConfigLstByItemid(int itemid) {
  return PrototypeStorage::Instance().dict_tech_research_config.FindAll(
      [&](const tech_research_config& row) { return row.item_id == itemid; });
}

Ref<tech_research_config> GetTechResearchConfigById(int id) {
  return PrototypeStorage::Instance().dict_tech_research_config.Get(id);
}

// Gives a single row, although an item can have several durations;
// GetSelectTechResearchConfigLstByItemid returns them all.
Ref<tech_research_config> GetTechResearchConfigByItemid(int itemid) {
  return PrototypeStorage::Instance().dict_tech_research_config.Find(&tech_research_config::item_id, itemid);
}

// Despite the method's name, `id` is compared with the row's `item_id`, so callers must pass an
// item and not a research row.
bool CheckHaveResearchedByResearchId(int id) {
  return std::ranges::any_of(DataStorage::Instance().my_research_info_arr, [&](const Ref<research_info>& slot) {
    const Ref<tech_research_config> row = GetTechResearchConfigById(slot->research_id);
    // A slot whose `research_id` has no row is passed over.
    return row && row->item_id == id;
  });
}

std::vector<int> GetResearchSlotIds() {
  std::vector<int> ids;
  for (const Ref<tech_research_slot_config>& slot : PrototypeStorage::Instance().dict_tech_research_slot_config) {
    ids.push_back(slot->id);
  }
  return ids;
}

Ref<tech_research_slot_config> GetTechResearchSlotConfigBySlotId(int SlotId) {
  return PrototypeStorage::Instance().dict_tech_research_slot_config.Get(SlotId);
}

// Measured against TimeManager's clock at the moment of the call, so a countdown has to ask again.
int GetLeftTime(std::string_view endtime) {
  return UIFeatureCommon::WholeSeconds(DateTime::Parse(endtime) - TimeManager::Now());
}

// Independent of the clock: from 10:00:00 to 12:30:00 on one day gives 9000. Swapping the
// arguments turns the sign.
int GetTotalNeedUsedTime(std::string_view startTime, std::string_view endTime) {
  return UIFeatureCommon::WholeSeconds(DateTime::Parse(endTime) - DateTime::Parse(startTime));
}

std::string GetLeftTimeString(std::string_view endtime) { return UIFeatureCommon::GetTimeString(GetLeftTime(endtime)); }

}  // namespace tavu::UIFeaturePersonalScience
