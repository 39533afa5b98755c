/*
 * Finds the player's tech and research records and turns a tech's level row into the number that
 * the game applies.
 */
#include "game/rules/science/science_rules.h"

#include <algorithm>
#include "data/data_storage.h"
#include "data/prototype_storage.h"

namespace tavu::UIFeaturePersonalScience {

Ref<tech_info> GetTechInfoById(int id) {
  return DataStorage::Instance().my_tech_info_arr.Find(&tech_info::tech_id, id);
}

Ref<tech_level_config> GetTechLevelConfigById(int id, int level) {
  return PrototypeStorage::Instance().dict_tech_level_config.Find(
      [&](const tech_level_config& row) { return row.tech_id == id && row.level == level; });
}

Ref<research_info> GetResearchInfoBySlotId(int SlotId) {
  return DataStorage::Instance().my_research_info_arr.Find(&research_info::slot, SlotId);
}

float GetCurrTechEffect(int type, bool isdelta) {
  constexpr int kLastTech = 17;
  constexpr int kReductionTech = 9;
  constexpr int kFlatTechs[] = {1, 2, 3, 8, 11, 13};
  const Ref<tech_info> learnt = GetTechInfoById(type);
  // A tech not learnt borrows its level 1 row, from which the value before research is derived.
  const Ref<tech_level_config> row = GetTechLevelConfigById(type, learnt ? learnt->level : 1);
  if (!row || type < 1 || type > kLastTech) return -1;

  const float step = row->delta_effect;
  const float delta = learnt ? step : 0;
  if (isdelta) return delta;
  // Flat amounts: with effect 12 and step 2, an unlearnt tech gives 10.
  if (std::ranges::count(kFlatTechs, type) > 0) return learnt ? row->effect : row->effect - step;
  // A step of 15 gives a factor of 1.15, or 0.85 for the reduction; unlearnt gives 1.
  return type == kReductionTech ? 1 - delta / 100 : 1 + delta / 100;
}

}  // namespace tavu::UIFeaturePersonalScience
