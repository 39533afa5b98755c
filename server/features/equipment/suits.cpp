#include <algorithm>

#include "data/conditions/data_parser_helper.h"
#include "data/wire/item_ids.h"
#include "data/wire/item_type.h"
#include "data/wire/system_unlock.h"
#include "server/features/common/guides.h"
#include "server/features/common/systems.h"

namespace tavu::server {
namespace {

constexpr int kAllSuits = 0;
// A guide makes the first piece and raises the first level at no cost, once each.
constexpr int kMakingGuide = 35, kLevelGuide = 56;

bool Holds(Player me, int item_id, int bag) {
  return static_cast<bool>(me.Rows<item_info>().Find(
      [&](const item_info& item) { return item.item_id == item_id && item.bag == bag && item.amount > 0; }));
}

bool Wears(Player me, int item_id) {
  return static_cast<bool>(me.Rows<item_info>().Find([&](const item_info& item) {
    return item.item_id == item_id && item.bag == ENUM_ITEM_TYPE_ENCHANT && item.amount > 0 && item.part > 0;
  }));
}

/// The earlier pieces that a higher piece asks for are shown, not taken: held and worn copies count alike.
void RequireEarlierPieces(Player me, const enchant_config& recipe) {
  const std::vector<id_and_num>& needs = DataParserHelper::getIdAndNumsFromString(recipe.enchant_cost);
  if (needs.empty()) return;
  int held = 0;
  for (const id_and_num& need : needs) held += me.Amount(need.id) + (Wears(me, need.id) ? 1 : 0);
  Require(held >= needs.front().num, "Forge the earlier suit piece first.", ErrorCode::NotEnough);
}

/// Forges the piece of a held recipe, which is kept, for the recipe's materials; a piece already held isn't made twice.
void SuitCreateEnchant(Request& request, int recipe_id, int is_guide) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_SUIT);
  const Ref<enchant_config> recipe =
      Require(request.tables.dict_enchant_config.Get(recipe_id), "There is no such recipe.", ErrorCode::BadRequest);
  Require(request.tables.dict_item_config.Get(recipe->enchant), "That recipe makes nothing.");
  Require(!Holds(me, recipe->enchant, ENUM_ITEM_TYPE_ENCHANT), "You have this suit piece already.");
  if (!TakeGuidedGrant(request, me, kMakingGuide, is_guide == 1 && recipe_id == kGuideRecipe)) {
    Require(Holds(me, recipe_id, ENUM_ITEM_TYPE_RECIPE), "You have no such recipe.", ErrorCode::NotEnough);
    RequireEarlierPieces(me, *recipe);
    me.Pay(recipe->cost);
  }
  me.Give(recipe->enchant, 1);
}

/// Raises the level that all suits share by one, for that level's price.
void SuitLevelUp(Request& request, int suit_id, int is_guide) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_SUIT);
  Require(suit_id == kAllSuits, "Suits are raised all together.", ErrorCode::BadRequest);
  suit_info& shared = me.FindOrAdd(&suit_info::suit_id, kAllSuits);
  shared.level = std::max(shared.level, 1);
  const Ref<suit_config> next = Require(request.tables.dict_suit_config.Find([&](const suit_config& row) {
    return row.suit_id == kAllSuits && row.level == shared.level + 1;
  }),
                                        "Your suits are at their highest level.");
  if (!TakeGuidedGrant(request, me, kLevelGuide, is_guide == 1 && shared.level == 1)) me.Pay(next->cost);
  ++shared.level;
}

}  // namespace

void RegisterSuits(Features& features) {
  features.On("SuitCreateEnchant", SuitCreateEnchant);
  features.On("SuitLevelUp", SuitLevelUp);
}

}  // namespace tavu::server
