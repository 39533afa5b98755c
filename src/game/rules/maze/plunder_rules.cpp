#include "game/rules/maze/plunder_rules.h"

#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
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

Ref<maze_map_config> GetMazeMapConfig() {
  const Ref<character_maze_info>& maze = DataStorage::Instance().my_character_maze_info;
  return maze ? PrototypeStorage::Instance().dict_maze_map_config.Get(maze->current_maze) : nullptr;
}

Ref<rob_target_info> GetCurrentRoomRobTargetInfo() {
  const DataStorage& store = DataStorage::Instance();
  if (!store.my_character_maze_info) return nullptr;
  return store.my_rob_target_info_arr.Find(&rob_target_info::maze_room_id, store.my_character_maze_info->current_index);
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
