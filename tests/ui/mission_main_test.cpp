#include <gmock/gmock.h>

#include "data/data_storage.h"
#include "data/records/records.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

constexpr int kPoints = 1, kClaimChest = 2;
constexpr int kClaimed = 8, kClaimable = 20, kBelow = 24;

class MissionMainPanel : public testing::Test {
 protected:
  MissionMainPanel() {
    StartUi();
    UIHudText_ValsChangeTip::Instance().isEnable = true;
  }

  void SetPoints(int points) {
    game_.Arrange([&](server::Player me) { me.One<character_daily_info>().task_point_count = points; });
  }
  static bool Shown(UIHolder& view, int slot) { return view.GetObj(slot)->ActiveSelf(); }
  static std::string Tip(UIHolder& view) {
    UIHub::CloseUI(UIPanelType::Tip_StrsChange);
    StepFrames(2);
    Click(view, kClaimChest);
    StepFrames(2);
    const auto tips = UIHub::GetHolders(UIPanelType::Tip_StrsChange);
    return tips.empty() ? "" : TextOf(*tips.front(), 2);
  }

  EnteredPlayer game_;
};

TEST_F(MissionMainPanel, ChestsAreClaimedLowestFirstAndThePointsStopAtTheTop) {
  UIHolder& view = OpenPanel(UIPanelType::MissionMain);
  StepFrames(2);
  EXPECT_EQ(TextOf(view, kPoints), "0/100");
  for (int chest = 0; chest < 4; ++chest) EXPECT_TRUE(Shown(view, kBelow + chest)) << chest;
  EXPECT_EQ(Tip(view), "Complete daily missions to earn activity points.");

  // The points change with a claim, which lists again: here the panel is opened again.
  UIHub::CloseUI(view.insID);
  SetPoints(130);
  StepFrames(2);
  UIHolder& again = OpenPanel(UIPanelType::MissionMain);
  StepFrames(2);
  EXPECT_EQ(TextOf(again, kPoints), "100/100");
  for (int chest = 0; chest < 4; ++chest) {
    for (int claimed = 0; claimed < 4; ++claimed) {
      EXPECT_EQ(Shown(again, kClaimed + claimed), claimed < chest) << chest << " " << claimed;
      EXPECT_EQ(Shown(again, kClaimable + claimed), claimed >= chest) << chest << " " << claimed;
    }
    Click(again, kClaimChest);
    ASSERT_EQ(AwaitReplies(), 0);
    StepFrames(2);
  }
  for (int chest = 0; chest < 4; ++chest) EXPECT_TRUE(Shown(again, kClaimed + chest)) << chest;
  EXPECT_EQ(Tip(again), "Every chest has been claimed today.");
  EXPECT_EQ(DataStorage::Instance().my_character_daily_info->task_point_count, 130);
}

}  // namespace
}  // namespace tavu
