#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/data_storage.h"
#include "data/records/records.h"
#include "engine/gui/group.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/text.h"
#include "protocol/requests.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

constexpr int kPoints = 1, kClaimChest = 2;
constexpr int kClaimed = 8, kClaimable = 20, kBelow = 24, kClaimButton = 16;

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

// A claimed mission leaves a fading copy at its place, and the rows after it rise by a row, gap and all, into that
// place, so that none comes to rest a gap low and the list's last row stands whole.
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
  // The row that rose over the shrinking copy stands where the claimed one stood, and the next where the row under
  // that stood: each rises by a row and the gap under it. Rows of 132 stand 140 apart, so a rise short by the gap is
  // out by more than 1 in 50.
  const float slack = (before[0] - before[1]) / 50;
  EXPECT_NEAR(after[0], before[0], slack);
  EXPECT_NEAR(after[2], before[1], slack);
}

// The copy left at a claimed mission's place reads the figure that was claimed while it collapses, not a fresh
// quest's nought.
TEST_F(MissionMainPanel, TheCollapsingCopyOfAClaimedMissionKeepsItsProgress) {
  constexpr int kProgress = 10;
  Protocol_activity::SignIn(1);
  ASSERT_EQ(AwaitReplies(), 0);
  OpenPanel(UIPanelType::MissionMain);
  StepFrames(3);
  const auto top = [](const UIHolder& row) { return gui::RectTransform::Of(*row.GetObj(24))->WorldCorners()[1].y; };
  const auto first = [&]() -> UIHolder& {
    const auto rows = UIHub::GetHolders(UIPanelType::ItemMission);
    return **std::ranges::max_element(rows, {}, [&](const auto& row) { return top(*row); });
  };
  const std::string claimed = TextOf(first(), kProgress);
  ASSERT_NE(claimed.substr(0, 2), "0/");
  Click(first(), 1);
  ASSERT_EQ(AwaitReplies(), 0);
  StepFrames(2);
  EXPECT_EQ(TextOf(first(), kProgress), claimed);
}

/// The chests' buttons, the Claim button and every word of the page that the box covers, each as the player sees it:
/// a row's words only as far as the list shows them.
std::string CoveredBy(const Rect& box, const UIHolder& page) {
  std::string covered;
  for (int chest = 0; chest < 4; ++chest) {
    if (!box.Intersection(OnScreen(*page.GetObj(kBelow + chest))).IsEmpty())
      covered += "chest " + std::to_string(chest) + " ";
  }
  if (!box.Intersection(OnScreen(*page.GetObj(kClaimButton))).IsEmpty()) covered += "Claim button ";
  std::vector<Handle<gui::Text>> texts;
  page.Object().GetComponentsInChildren<gui::Text>(texts);
  for (const Handle<gui::Text>& text : texts) {
    if (!text->Object().ActiveInHierarchy() || text->PlainText().empty() || text->GetColor().a < 0.1f) continue;
    Rect seen = OnScreen(text->Object());
    for (Handle<SceneObject> above = text->Object().Parent(); above; above = above->Parent()) {
      if (const auto mask = above->GetComponent<gui::Mask>(); mask && mask->Enabled()) {
        seen = seen.Intersection(OnScreen(*above));
      }
    }
    if (!seen.IsEmpty() && !box.Intersection(seen).IsEmpty()) covered += "\"" + text->PlainText() + "\" ";
  }
  return covered;
}

// The lines of what a claim gained stand in the band the page keeps for them, over none of its chests, buttons or
// words, a button's label among them.
TEST_F(MissionMainPanel, TheLinesOfWhatAClaimGainedCoverNeitherChestsNorWords) {
  Protocol_activity::SignIn(1);
  ASSERT_EQ(AwaitReplies(), 0);
  UIHolder& page = OpenPanel(UIPanelType::MissionMain);
  StepFrames(3);
  const auto lines = [] {
    const auto boxes = UIHub::GetHolders(UIPanelType::Tip_ValsChange);
    return boxes.empty() ? Rect{} : OnScreen(*boxes.front()->GetObj(7));
  };
  // The signed-in mission leads the list, ready to claim.
  auto rows = UIHub::GetHolders(UIPanelType::ItemMission);
  const auto top = [](const auto& row) { return gui::RectTransform::Of(*row->GetObj(24))->WorldCorners()[1].y; };
  Click(**std::ranges::max_element(rows, {}, top), 1);
  ASSERT_EQ(AwaitReplies(), 0);
  StepSeconds(0.5f);
  for (const std::vector<std::string>& gained :
       std::vector<std::vector<std::string>>{{"Gold ×1000", "Experience ×100"}, {"Gold ×1000"}}) {
    UIHudText_ValsChangeTip::Instance().Show(gained, gui::TextAnchor::MiddleLeft);
    StepSeconds(0.5f);
    ASSERT_FALSE(lines().IsEmpty()) << "no lines shown";
    EXPECT_EQ(CoveredBy(lines(), page), "") << gained.size() << " lines at " << lines().min.y;
  }
}

}  // namespace
}  // namespace tavu
