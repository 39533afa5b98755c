#include "game/rules/pet/levels.h"

#include <algorithm>

#include "data/conditions/data_parser_helper.h"
#include "data/prototype_storage.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/rules/maze/plunder_items.h"
#include "game/rules/pet/pet_rules.h"

namespace tavu::UIFeaturePet {

int GetPetMaxLevel() {
  int highest = 0;
  for (const Ref<pet_exp_config>& row : PrototypeStorage::Instance().dict_pet_exp_config)
    highest = std::max(highest, row->id);
  return highest;
}

int GetPetLevelUpExpByLevel(int level) {
  const Ref<pet_exp_config> row = PrototypeStorage::Instance().dict_pet_exp_config.Find(&pet_exp_config::id, level);
  return row ? row->exp : 0;
}

std::pair<int, int> CheckPetUpToLevelByFeedFood(int pet_id, int Foodexp) {
  const Ref<pet_info> pet = GetOwnPet(pet_id);
  if (!pet) return {0, 0};
  int exp = Foodexp + pet->exp;
  int level = pet->level;
  for (int need = GetPetLevelUpExpByLevel(level); need > 0 && exp >= need; need = GetPetLevelUpExpByLevel(level)) {
    exp -= need;
    ++level;
  }
  return {level, exp};
}

std::vector<Ref<Item>> GetPetLevelUpAllCost(const pet_info& pet) {
  std::vector<Ref<Item>> spent;
  for (const std::string* list : {&pet.food_arr, &pet.piece_arr}) {
    for (const id_and_num& entry : DataParserHelper::getIdAndNumsFromString(*list)) {
      if (const Ref<Item> item = ItemManager::CreateItem(entry.id)) {
        item->Stack = entry.num;
        spent.push_back(item);
      }
    }
  }
  return UIFeaturePlunder::CombineItemLst(spent);
}

}  // namespace tavu::UIFeaturePet
