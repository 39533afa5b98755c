#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "engine/scene/scene_object.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

constexpr int kDiamondGoods = 2, kMazeGoods = 14, kRunes = 10, kSuits = 12;
constexpr int kClose = 1, kChooseTab = 2, kChooseArenaShop = 4;

bool Shown(const UIHolder& view, int slot) { return view.GetObj(slot)->ActiveSelf(); }

// A jump opens its tab once and is forgotten; the arena keeps the sub-tab chosen last while the shop is open.
TEST(ExChangeShop, AJumpOpensItsTabOnceAndTheArenaKeepsItsSubTab) {
  StartUi();
  EnteredPlayer game;
  TD::val.Set("Jump_ExChangeShopTypeID", 3);
  UIHolder& jumped = OpenPanel(UIPanelType::ExChangeShop);
  StepFrames(3);
  EXPECT_TRUE(Shown(jumped, kMazeGoods));
  EXPECT_FALSE(Shown(jumped, kDiamondGoods));
  EXPECT_FALSE(TD::val.Contains("Jump_ExChangeShopTypeID"));
  Click(jumped, kClose);
  StepFrames(3);

  UIHolder& plain = OpenPanel(UIPanelType::ExChangeShop);
  StepFrames(3);
  EXPECT_TRUE(Shown(plain, kDiamondGoods));
  EXPECT_FALSE(Shown(plain, kMazeGoods));
  plain.CallEvent(kChooseTab, {.index = 2});
  StepFrames(2);
  EXPECT_TRUE(Shown(plain, kRunes));
  plain.CallEvent(kChooseArenaShop, {.index = 1});
  StepFrames(2);
  EXPECT_TRUE(Shown(plain, kSuits));
  EXPECT_FALSE(Shown(plain, kRunes));
  plain.CallEvent(kChooseTab, {.index = 0});
  plain.CallEvent(kChooseTab, {.index = 2});
  StepFrames(2);
  EXPECT_TRUE(Shown(plain, kSuits)) << "the suits stay chosen";
}

// A guild of level 3: the goods it may buy first, in table order, then the rest in table order.
TEST(ExChangeShop, TheGuildTabListsTheGoodsOfTheGuildsLevelFirst) {
  StartUi();
  EnteredPlayer game;
  // Good n costs 10 × n and waits for the guild level in its place of kLevels; the sample's goods make way.
  PrototypeStorage::Instance().dict_guild_shop_config.Clear();
  constexpr int kLevels[] = {1, 5, 2, 4, 3, 6};
  for (int n = 1; n <= 6; ++n) {
    AddTableRows("guild_shop_config", FormatText(R"([{{"id": {0}, "item_id": 1, "item_num": 1, "guild_level": {1},
        "cost": "{2}"}}])",
                                                 n, kLevels[n - 1], 10 * n));
  }
  BindReply({{"character_info", R"({"id": 1, "guild_id": 100001})"},
             {"guild_info", R"([{"id": 100001, "level": 3}])"},
             {"guild_member_info", R"([{"guild_id": 100001, "character_id": 1, "name": "Aria"}])"}});
  TD::val.Set("Jump_ExChangeShopTypeID", 4);
  OpenPanel(UIPanelType::ExChangeShop);
  StepFrames(3);
  std::vector<std::string> order;
  for (const auto& cell : UIHub::GetHolders(UIPanelType::ItemGuildShop)) order.push_back(TextOf(*cell, 4));
  const std::vector<std::string> expected = {"10", "30", "50", "20", "40", "60"};
  EXPECT_EQ(order, expected);
}

}  // namespace
}  // namespace tavu
