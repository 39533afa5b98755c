/*
 * Lists the recipes worth showing for suit making, and adds the guide's recipe while the guide is
 * at those steps.
 */
#include "game/rules/bag/recipes.h"

#include <algorithm>
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/wire/item_ids.h"
#include "game/player/items/item_types.h"
#include "game/rules/equipment/suits.h"
#include "game/rules/guide_state.h"

namespace tavu::UIFeatureBag {

bool IsGuidingSuitMaking() {
  constexpr int kFirstStep = 1345;
  constexpr int kLastStep = 1349;
  const Ref<guide_config> step = GuideState::RunningStep();
  return step && step->id >= kFirstStep && step->id <= kLastStep;
}

std::vector<Ref<item_info>> GetMelthSuit() {
  std::vector<Ref<item_info>> recipes = DataStorage::Instance().my_item_info_arr.FindAll([](const item_info& item) {
    if (item.bag != ENUM_ITEM_TYPE_RECIPE || item.amount <= 0) return false;
    // The recipe's item id is also the key of its piece in the enchant table; recipes without such
    // a row are left out.
    const Ref<enchant_config> piece = PrototypeStorage::Instance().dict_enchant_config.Get(item.item_id);
    return piece && !UIFeatureSuit::CheckHaveOwnedThisSuit(*piece);
  });
  const auto item_id = [](const Ref<item_info>& recipe) { return recipe->item_id; };
  if (IsGuidingSuitMaking() && std::ranges::count(recipes, kGuideRecipe, item_id) == 0) {
    // This entry stands in for a recipe the list lacks: only its item id is set, and it isn't put
    // into the player's records.
    recipes.emplace_back(MakeRef<item_info>())->item_id = kGuideRecipe;
  }
  // Sorting comes last so that the added recipe takes its place by id.
  std::ranges::stable_sort(recipes, {}, item_id);
  return recipes;
}

}  // namespace tavu::UIFeatureBag
