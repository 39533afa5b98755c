#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "data/data_storage.h"
#include "data/records/records.h"
#include "engine/gui/rect_transform.h"
#include "protocol/requests.h"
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

// A claimed mission leaves a fading copy at its place, and the rows after it rise by a row into that place.
TEST_F(MissionMainPanel, TheRowsAfterAClaimedMissionRiseIntoItsPlace) {
  Protocol_activity::SignIn(1);
  ASSERT_EQ(AwaitReplies(), 0);
  OpenPanel(UIPanelType::MissionMain);
  StepFrames(3);
  const auto top = [](const UIHolder& row) { return gui::RectTransform::Of(*row.GetObj(24))->WorldCorners()[1].y; };
  // The tops of the rows' bodies, highest first.
  const auto tops = [&] {
    std::vector<float> found;
    for (const auto& row : UIHub::GetHolders(UIPanelType::ItemMission)) found.push_back(top(*row));
    std::ranges::sort(found, std::greater{});
    return found;
  };
  const std::vector<float> before = tops();
  ASSERT_GE(before.size(), 3u);
  // The signed-in mission leads the list, ready to claim.
  auto rows = UIHub::GetHolders(UIPanelType::ItemMission);
  Click(**std::ranges::max_element(rows, {}, [&](const auto& row) { return top(*row); }), 1);
  ASSERT_EQ(AwaitReplies(), 0);
  StepSeconds(1);
  const std::vector<float> after = tops();
  ASSERT_GE(after.size(), 3u);
  // The copy and the row that rose over it share a place, and the next row stands a row below them.
  const float row = before[0] - before[1];
  EXPECT_NEAR(after[1], after[0], row / 10);
  EXPECT_NEAR(after[0] - after[2], row, row / 10);
}

}  // namespace
}  // namespace tavu
