#include <gtest/gtest.h>

#include "data/conditions/enum_condition_helper.h"
#include "data/data_storage.h"
#include "data/records/records.h"
#include "protocol/requests.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

constexpr int kFriendTenDraw = 6;
constexpr int kTipText = 2;
// The sample sells three friendship ten-draws a day.
constexpr int kFriendTensADay = 3;

// A change to the day's record that comes between a draw and its reply, as another request's reply brings one, is no
// new day: the draw that sells the chest out still says so.
TEST(ChestShop, TheDrawThatSellsTheChestOutSaysSoThoughTheDaysRecordChangesAheadOfItsReply) {
  StartUi();
  UIHudText_ValsChangeTip::Instance().isEnable = true;
  EnteredPlayer game;
  Protocol_gm::GMAddItem(ENUM_CONDITION_FRIEND_MONEY, 90);
  ASSERT_EQ(AwaitReplies(), 0);
  game.Arrange(
      [](server::Player me) { me.One<character_daily_buy_info>().gold_chest_ten_count = kFriendTensADay - 1; });
  UIHolder& shop = OpenPanel(UIPanelType::RMBShop);
  StepFrames(3);
  UIHub::CloseUI(UIPanelType::Tip_StrsChange);
  StepFrames(2);

  Click(shop, kFriendTenDraw);
  const Ref<character_daily_info> daily = DataStorage::Instance().my_character_daily_info;
  ASSERT_TRUE(daily);
  character_daily_info changed = *daily;
  ++changed.rob_count;
  BindReply({{"character_daily_info", RecordToJson(changed)}});
  ASSERT_EQ(AwaitReplies(), 0);
  StepFrames(3);

  ASSERT_EQ(DataStorage::Instance().my_character_daily_buy_info->gold_chest_ten_count, kFriendTensADay);
  ASSERT_TRUE(UIHub::IsOpen(UIPanelType::Tip_StrsChange));
  EXPECT_EQ(TextOf(*UIHub::GetHolders(UIPanelType::Tip_StrsChange).front(), kTipText),
            "You can buy no more of these today.");
}

}  // namespace
}  // namespace tavu
