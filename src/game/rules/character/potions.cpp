#include "game/rules/character/potions.h"

#include <algorithm>
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "engine/core/json.h"
#include "game/rules/common/costs.h"

namespace tavu::UIFeatureCommon {

std::vector<id_and_num> GetMyPotionType2id_and_num() {
  const std::string& text = DataStorage::Instance().my_character_info->quick_json;
  if (text.empty()) return {};
  const JsonDocument quick(text);
  std::vector<id_and_num> drunk = DataParserHelper::getIdAndNumsFromString(quick["potion_id_and_num"].AsString());
  std::erase_if(drunk, [](const id_and_num& potion) {
    const Ref<potion_config> row = PrototypeStorage::Instance().dict_potion_config.Get(potion.id);
    return !row || row->potion_type != kPermanentPotion;
  });
  return drunk;
}

bool CheckPotionIdHaveNew(int PotionId) {
  return GetItemCount(PotionId) > 0 &&
         std::ranges::count(TD::obj.Value<std::vector<int>>("PotionReadList"), PotionId) == 0;
}

}  // namespace tavu::UIFeatureCommon
