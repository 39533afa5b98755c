#include <gtest/gtest.h>

#include <map>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/prototype_storage.h"
#include "tests/support/data/stores.h"

namespace tavu {
namespace {

int FirstCostId(const maze_shop_config& good) {
  const auto& costs = DataParserHelper::getIdAndNumsFromString(good.cost);
  return costs.empty() ? 0 : costs.front().id;
}

// A maze shop's tab shows what the player holds of its first good's currency, and the map offers the reveal item
// with the diamond's icon: a good priced otherwise would show a price the player can't read against what they hold.
TEST(ShopContent, EachMazeShopSellsInTheCurrencyItShows) {
  LoadContentTables();
  std::map<int, int> currencies;
  for (const Ref<maze_shop_config>& good : PrototypeStorage::Instance().dict_maze_shop_config) {
    const int currency = currencies.try_emplace(good->type, FirstCostId(*good)).first->second;
    EXPECT_EQ(FirstCostId(*good), currency) << "good " << good->id << " of maze shop " << good->type;
  }
  const int reveal = PrototypeStorage::Instance().s_maze_setting->maze_show_item;
  int offers = 0;
  for (const Ref<maze_shop_config>& good : PrototypeStorage::Instance().dict_maze_shop_config) {
    const auto& awards = DataParserHelper::getIdAndNumsFromString(good->award);
    if (awards.empty() || awards.front().id != reveal) continue;
    ++offers;
    EXPECT_EQ(FirstCostId(*good), ENUM_CONDITION_DIAMOND) << "good " << good->id;
  }
  EXPECT_GT(offers, 0);
}

}  // namespace
}  // namespace tavu
