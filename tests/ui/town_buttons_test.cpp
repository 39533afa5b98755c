#include <gmock/gmock.h>

#include "engine/gui/scroll_view.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

constexpr int kButtons = 13;
constexpr float kButtonWidth = 72, kScreenWidth = 720;

// More feature buttons than the screen's width holds keep their size: the row starts at the screen's edge and scrolls
// to the last.
TEST(TownButtons, KeepTheirSizeInARowThatScrolls) {
  EnteredPlayer game;
  game.Arrange([](server::Player me) { me.SetLevel(60); });
  StartUi();
  UIHolder& town = OpenPanel(UIPanelType::MajorMain);
  StepFrames(5);
  const auto buttons = UIHub::GetHolders(UIPanelType::ItemMajorBtn);
  ASSERT_GT(buttons.size() * kButtonWidth, kScreenWidth);
  for (const Handle<UIHolder>& button : buttons) EXPECT_NEAR(OnScreen(button->Object()).Width(), kButtonWidth, 0.01f);
  EXPECT_FLOAT_EQ(OnScreen(buttons.front()->Object()).min.x, 0);
  EXPECT_GT(OnScreen(buttons.back()->Object()).max.x, kScreenWidth);

  const Handle<gui::ScrollView> row = town.GetObj(kButtons)->GetComponentInParent<gui::ScrollView>();
  ASSERT_TRUE(row);
  row->SetNormalizedPosition({1, 0});
  StepFrames(2);
  EXPECT_NEAR(OnScreen(buttons.back()->Object()).max.x, kScreenWidth, 0.5f);
}

}  // namespace
}  // namespace tavu
