#include <gmock/gmock.h>

#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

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

}  // namespace
}  // namespace tavu
