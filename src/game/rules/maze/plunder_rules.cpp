#include "game/rules/maze/plunder_rules.h"

#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "engine/core/text.h"
#include "game/player/items/item_manager.h"

namespace tavu::UIFeaturePlunder {

std::vector<Ref<Item>> GetItemsByIdAndNumString(std::string_view loot) {
  std::vector<Ref<Item>> items;
  for (const auto& [id, num] : DataParserHelper::getIdAndNumsFromString(loot)) {
    if (const Ref<Item> item = num > 0 ? ItemManager::CreateItem(id, num) : nullptr) items.push_back(item);
  }
  return items;
}

bool CheckHaveEmptyDefensiveUnit() {
  constexpr int kFewestPets = 2;
  constexpr int kCharacter = 0;
  constexpr int kVacant = -1;
  const DataStorage& store = DataStorage::Instance();
  const auto pets = std::ssize(store.my_pet_info_arr.FindAll(&pet_info::friend_id, 0));
  if (pets < kFewestPets) return false;

  int placedPets = 0;
  int placedCharacters = 0;
  if (const Ref<character_setting_info> setting = store.my_character_setting_info) {
    for (const std::string& squad : {setting->maze_unit_1, setting->maze_unit_2, setting->maze_unit_3}) {
      for (const std::string& unit : Split(squad, ',')) {
        const int id = ParseInt(unit, kVacant);
        placedPets += id > kCharacter;
        placedCharacters += id == kCharacter;
      }
    }
  }
  return placedPets + placedCharacters < DefensiveMaxUnit && (placedPets < pets || placedCharacters == 0);
}

}  // namespace tavu::UIFeaturePlunder
