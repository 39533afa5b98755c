#include <gmock/gmock.h>

#include <vector>

#include "engine/core/any_value.h"
#include "engine/gui/scroll_view.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_holder.h"

namespace tavu {
namespace {

constexpr int kButtons = 13;
constexpr float kButtonWidth = 65, kScreenWidth = 720;

// The fullest row of the sample game, eleven feature buttons, stands whole across a phone's width, each at its size and
// clear of its neighbours, so that a portrait player sees the last one without scrolling.
TEST(TownButtons, StandWholeAcrossAPhone) {
  EnteredPlayer game;
  game.Arrange([](server::Player me) { me.SetLevel(60); });
  StartUi();
  OpenPanel(UIPanelType::MajorMain);
  StepFrames(5);
  const auto buttons = UIHub::GetHolders(UIPanelType::ItemMajorBtn);
  ASSERT_EQ(buttons.size(), 11u);
  for (size_t i = 0; i < buttons.size(); ++i) {
    const Rect cell = OnScreen(buttons[i]->Object());
    EXPECT_NEAR(cell.Width(), kButtonWidth, 0.01f);
    EXPECT_GE(cell.min.x, 0);
    EXPECT_LE(cell.max.x, kScreenWidth);
    if (i > 0) EXPECT_GE(cell.min.x, OnScreen(buttons[i - 1]->Object()).max.x - 0.01f);
  }
}

// Past eleven the row scrolls rather than squeeze its buttons: twelve, every feature but the unlisted forum, keep their
// size, the row starting at the screen's edge and scrolling to the last.
TEST(TownButtons, KeepTheirSizeInARowThatScrolls) {
  constexpr int kForum = 9, kFeatures = 13;
  EnteredPlayer game;
  game.Arrange([](server::Player me) { me.SetLevel(60); });
  StartUi();
  UIHolder& town = OpenPanel(UIPanelType::MajorMain);
  std::vector<int> twelve;
  for (int feature = 1; feature <= kFeatures; ++feature) {
    if (feature != kForum) twelve.push_back(feature);
  }
  town.SetLstCon(kButtons, ToAnyList(twelve));
  StepFrames(5);
  const auto buttons = UIHub::GetHolders(UIPanelType::ItemMajorBtn);
  ASSERT_EQ(buttons.size(), 12u);
  for (size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_NEAR(OnScreen(buttons[i]->Object()).Width(), kButtonWidth, 0.01f);
    if (i > 0) EXPECT_GE(OnScreen(buttons[i]->Object()).min.x, OnScreen(buttons[i - 1]->Object()).max.x - 0.01f);
  }
  EXPECT_NEAR(OnScreen(buttons.front()->Object()).min.x, 0, 0.5f);
  EXPECT_GT(OnScreen(buttons.back()->Object()).max.x, kScreenWidth);

  const Handle<gui::ScrollView> row = town.GetObj(kButtons)->GetComponentInParent<gui::ScrollView>();
  ASSERT_TRUE(row);
  row->SetNormalizedPosition({1, 0});
  StepFrames(2);
  EXPECT_NEAR(OnScreen(buttons.back()->Object()).max.x, kScreenWidth, 0.5f);
}

}  // namespace
}  // namespace tavu
