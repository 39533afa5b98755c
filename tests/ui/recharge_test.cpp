/*
 * Buys a diamond pack and counts the spawner's children to see when diamonds fly: none while the
 * dialog waits, some once it is confirmed. The spawners are instantiated before the shop opens, so
 * that World::Find has an object to return.
 */
#include <gtest/gtest.h>

#include "engine/scene/prefab.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/actors/effects/effect_spawner.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

constexpr int kBuy = 2;
constexpr int kConfirm = 1;

// A pack bought: once its dialog is answered, diamonds fly from its cell.
TEST(Recharge, APackBoughtSendsDiamondsFlyingFromItsCellOnceItsDialogIsAnswered) {
  StartUi();
  EnteredPlayer game;
  Instantiate(LoadTemplate("CoinSpawners"));
  const Handle<SceneObject> spawner = World::Find("DiamondEffect");
  ASSERT_TRUE(spawner);
  OpenPanel(UIPanelType::RMBShop2);
  StepFrames(5);
  const auto cells = UIHub::GetHolders(UIPanelType::ItemGoodsDiamond);
  ASSERT_FALSE(cells.empty());
  Click(*cells.back(), kBuy);
  ASSERT_EQ(AwaitReplies(), 0);
  StepFrames(3);
  const auto dialogs = UIHub::GetHolders(UIPanelType::CheckDialog_Shop);
  ASSERT_EQ(dialogs.size(), 1u);
  // As long as the wait after the answer, so diamonds that did not wait for it would be seen here.
  StepSeconds(0.6f);
  EXPECT_EQ(spawner->ChildCount(), 0) << "nothing flies before the answer";
  Click(*dialogs.front(), kConfirm);
  StepSeconds(0.6f);
  EXPECT_GT(spawner->ChildCount(), 0);
}

}  // namespace
}  // namespace tavu
