#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"

namespace tavu {

struct research_info;
struct tech_config;
struct tech_research_config;
struct tech_research_slot_config;
struct tech_info;
struct tech_level_config;

namespace UIFeaturePersonalScience {

/// Empty for a tech that isn't learnt.
Ref<tech_info> GetTechInfoById(int id);
Ref<tech_level_config> GetTechLevelConfigById(int id, int level);
/// Empty for a slot that was never used.
Ref<research_info> GetResearchInfoBySlotId(int SlotId);
/// A factor or a flat amount, by the kind of tech; with `isdelta`, only what research has added. -1 for no such tech.
float GetCurrTechEffect(int type, bool isdelta);

Ref<tech_config> GetTechConfigById(int id);
/// By the row's own id.
Ref<tech_level_config> GetTechLevelConfigByConfigId(int id);
bool CheckTechHaveLearned(int techid);
/// The learnt techs, as stored.
std::vector<int> GetUnLockedTechConfigId();
/// The others, in table order.
std::vector<int> GetLockedTechConfigId();
/// Whether the tech's next step, its unlock or its next level, can be paid for now. Only the first cost counts.
bool CheckTechCanLevelUp(int techid);
/// What the player holds of the next step's first cost; 0 without a next step within reach.
int GetTechLevelUpCostOwnNum(int techid);
/// Those that can be raised now, then the others by how much of their cost the player holds.
std::vector<int> GetSortedTechConfigId(const std::vector<int>& lst);

/// The items that research yields, each once.
std::vector<int> GetTechResearchConfigLst();
/// An item's research durations.
std::vector<Ref<tech_research_config>> GetSelectTechResearchConfigLstByItemid(int itemid);
Ref<tech_research_config> GetTechResearchConfigById(int id);
Ref<tech_research_config> GetTechResearchConfigByItemid(int itemid);
/// Whether research of that item runs, or waits to be collected, in a slot.
bool CheckHaveResearchedByResearchId(int id);
std::vector<int> GetResearchSlotIds();
Ref<tech_research_slot_config> GetTechResearchSlotConfigBySlotId(int SlotId);

/// Whole seconds from now, negative once past.
int GetLeftTime(std::string_view endtime);
int GetTotalNeedUsedTime(std::string_view startTime, std::string_view endTime);
/// "hh:mm:ss", with as many hours as there are.
std::string GetLeftTimeString(std::string_view endtime);

}  // namespace UIFeaturePersonalScience
}  // namespace tavu
