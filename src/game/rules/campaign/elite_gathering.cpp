#include "game/rules/campaign/elite_gathering.h"

#include <algorithm>
#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/math.h"
#include "game/rules/science/science_rules.h"
#include "shell/time_manager.h"

namespace tavu::UIFeatureEliteStage {

bool IsTimeOut(int stage_id, int& progress) {
  constexpr int kSpeedTech = 16;
  constexpr int kCapacityTech = 17;
  constexpr float kSecondsPerHour = 3600;
  progress = 0;
  const auto site = DataStorage::Instance().my_elite_stage_info_arr.Find(&elite_stage_info::stage_id, stage_id);
  const Ref<elite_stage_config> row = PrototypeStorage::Instance().dict_elite_stage_config.Get(stage_id);
  if (!site || !row) return true;

  const float speed = UIFeaturePersonalScience::GetCurrTechEffect(kSpeedTech, false);
  const float capacity = UIFeaturePersonalScience::GetCurrTechEffect(kCapacityTech, false);
  const float hours = site->last_calc_time.empty()
                          ? 0
                          : static_cast<float>(TimeManager::GetPassedTime(site->last_calc_time)) / kSecondsPerHour;
  const std::vector<id_and_float>& carried = DataParserHelper::getIdAndFloatsFromString(site->last_calc_left);
  int fill = RoundToInt(capacity * 100);
  bool full = true;
  bool ready = false;
  for (const auto& [id, perHour] : DataParserHelper::getIdAndFloatsFromString(row->gather_loot_per_hour)) {
    const auto left = std::ranges::find(carried, id, &id_and_float::id);
    if (!carried.empty() && left == carried.end()) continue;
    const float amount = (carried.empty() ? 0 : left->value) + hours * perHour * (speed * site->gather_rate);
    if (amount >= perHour * capacity * row->gather_loot_max) continue;
    full = false;
    ready |= amount >= 1;
    fill = std::min(fill, RoundToInt(amount * 100 / (perHour * row->gather_loot_max)));
  }
  if (ready) progress = fill;
  return full;
}

}  // namespace tavu::UIFeatureEliteStage
