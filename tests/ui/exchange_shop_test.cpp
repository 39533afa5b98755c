#include <gtest/gtest.h>

#include "data/temp_data.h"
#include "engine/scene/scene_object.h"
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

}  // namespace
}  // namespace tavu
