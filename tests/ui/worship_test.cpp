#include <gtest/gtest.h>

#include <string>

#include "data/temp_data.h"
#include "engine/core/math.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/features/arena/arena_panels.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_hub.h"

namespace tavu {
namespace {

constexpr float kScreenWidth = 720, kEdgeRoom = 4;
constexpr int kLadderTab = 1;

// The worship window is as wide as the hero's wide dialogs, and keeps its close button and the ladders' button to
// the first fifty off the screen's edges.
TEST(Worship, TheWindowKeepsItsButtonsOffTheEdges) {
  StartUi();
  EnteredPlayer game;
  game.Arrange([](server::Player me) { me.SetLevel(60); });
  // The ladders' tab shows both buttons.
  TD::val.Set(std::string(kMoBaiTabKey), kLadderTab);
  UIHolder& dialog = OpenPanel(UIPanelType::MoBai);
  StepFrames(2);
  for (const char* name : {"Btn_Close", "Btn_LookMore"}) {
    SCOPED_TRACE(name);
    const Handle<SceneObject> button = dialog.Object().FindInTree(name);
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->ActiveInHierarchy());
    const Rect shown = OnScreen(*button);
    EXPECT_GE(shown.min.x, kEdgeRoom);
    EXPECT_LE(shown.max.x, kScreenWidth - kEdgeRoom);
  }
  UIHub::CloseUI(dialog.insID);
  StepFrames(2);
}

}  // namespace
}  // namespace tavu
