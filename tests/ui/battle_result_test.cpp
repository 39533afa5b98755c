/*
 * Opens the boss award panel in a running campaign, lets it close once by its countdown and once
 * by a tap, and checks the pause and the end event both times.
 */
#include <gtest/gtest.h>

#include "data/temp_data.h"
#include "game/player/items/inventory.h"
#include "game/player/items/item_manager.h"
#include "tests/support/game/campaign.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

using BattleResultTest = CampaignTest;

// However the boss's award closes, the stage waits for it, and then goes on once.
TEST_F(BattleResultTest, ABossAwardHoldsTheStageUntilItClosesByItselfOrByATap) {
  StartUi();
  Play();
  int ended = 0;
  Mode().OnBossAwardEnd.Add([&] { ++ended; });
  for (const bool tapped : {false, true}) {
    SCOPED_TRACE(tapped ? "tapped" : "counted down");
    const Ref<Inventory> bag = MakeRef<Inventory>();
    bag->AddItem(ItemManager::CreateItem(200101, 2));
    TD::obj.Set("TempBag_INCOME_FightSuccess_Boss", bag);
    UIHolder& view = OpenPanel(UIPanelType::AwardBattle);
    EXPECT_TRUE(Mode().GamePaused());
    if (tapped) {
      Click(view, 3);
      StepFrames(2);
    } else {
      StepSeconds(4);
      // The countdown runs out between 4 and 5.5 seconds.
      EXPECT_TRUE(UIHub::IsOpen(UIPanelType::AwardBattle));
      StepSeconds(1.5f);
    }
    EXPECT_FALSE(UIHub::IsOpen(UIPanelType::AwardBattle));
    EXPECT_FALSE(Mode().GamePaused());
    // Six more seconds outlast the countdown that a tap cut short, so a second end would be
    // counted; the exchange then zeroes the count for the next pass.
    StepSeconds(6);
    EXPECT_EQ(std::exchange(ended, 0), 1);
  }
}

}  // namespace
}  // namespace tavu
