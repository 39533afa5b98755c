/*
 * Works out how a pet grows: how far food would take it, whether it has reached its cap, which
 * food is at hand and what has been spent on it. Levels and their costs come from the experience
 * table, where a cost of 0 means that there is no further step. The feeding forecast counts on
 * local copies, so the stored pet stays unchanged.
 */
#include "game/rules/pet/levels.h"

#include <algorithm>
#include <optional>

#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/rules/guide_state.h"
#include "game/rules/maze/plunder_items.h"
#include "game/rules/pet/pet_rules.h"

namespace tavu::UIFeaturePet {
namespace {

constexpr int kFoodBag = 6;
constexpr int kFeedGuideStep = 1372;

}  // namespace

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
  const Ref<pet_info> pet = GetPetInfoByPetId(pet_id);
  if (!pet) return {0, 0};
  int exp = Foodexp + pet->exp;
  int level = pet->level;
  // A need of 0 ends the loop at the last level, and the surplus stays in exp. A pet at level 3
  // with 20 experience, given 100, where levels 3, 4 and 5 need 50, 60 and 70, ends at level 5
  // with 10.
  for (int need = GetPetLevelUpExpByLevel(level); need > 0 && exp >= need; need = GetPetLevelUpExpByLevel(level)) {
    exp -= need;
    ++level;
  }
  return {level, exp};
}

int CheckCurrentPetHaveUpToMaxLevel(int pet_id) {
  const Ref<pet_info> pet = GetPetInfoByPetId(pet_id);
  const auto& me = DataStorage::Instance().my_character_info;
  if (!pet || !me) return 2;
  const int max = GetPetMaxLevel();
  // Before the first rebirth the character's level also caps the pet. With a table up to 100 and a
  // character at 40, a pet at 40 answers 0 until its experience is full, then 1.
  const int cap = me->reborn == 0 && me->level < max ? me->level : max;
  if (pet->level < cap) return 0;
  if (pet->level >= max || me->reborn != 0) return 2;
  return pet->exp >= GetPetLevelUpExpByLevel(me->level) ? 1 : 0;
}

std::vector<Ref<item_info>> GetMyPetFood() {
  std::vector<Ref<item_info>> food = DataStorage::Instance().my_item_info_arr.FindAll(
      [](const item_info& item) { return item.bag == kFoodBag && item.amount > 0; });
  const Ref<guide_config> step = GuideState::RunningStep();
  // During these two guide steps the list must contain the guide's food. The placeholder exists in
  // this result alone and not in the player's bag.
  if (step && (step->id == kFeedGuideStep || step->id == kFeedGuideStep + 1) &&
      std::ranges::none_of(food, [](const Ref<item_info>& item) { return item->item_id == kGuideFood; })) {
    const Ref<item_info> placeholder = MakeRef<item_info>();
    placeholder->item_id = kGuideFood;
    food.push_back(placeholder);
  }
  // Better food first; the swaps leave foods of one quality as the procedure puts them.
  const auto quality = [](int id) {
    const Ref<Item> item = ItemManager::CreateItem(id);
    // The quality is copied out before Recycle, after which the item must not be used. An id that
    // makes no item has no quality and is never swapped.
    const std::optional<int> type = item ? std::optional(static_cast<int>(item->Quality.QualityType())) : std::nullopt;
    if (item) item->Recycle();
    return type;
  };
  for (std::size_t i = 0; i + 1 < food.size(); ++i) {
    for (std::size_t j = i + 1; j < food.size(); ++j) {
      const auto a = quality(food[i]->item_id), b = quality(food[j]->item_id);
      // Foods of equal quality can change places: a1, b1, c2 becomes c2, b1, a1. A library sort
      // could order them differently.
      if (a && b && *b > *a) std::swap(food[i], food[j]);
    }
  }
  return food;
}

int GetFoodExpByFoodId(int Id) {
  const Ref<pet_food_config> row = PrototypeStorage::Instance().dict_pet_food_config.Find(&pet_food_config::id, Id);
  return row ? row->exp : 0;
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
