#include <gtest/gtest.h>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_hub.h"

namespace tavu {
namespace {

constexpr float kPhoneWidth = 720, kEdgeRoom = 4;

// The ranking arena's windows are no wider than the worship window, so that their close buttons, which stand out
// past the top-right corner, keep off a phone's edges.
TEST(RankingArenaDialogs, KeepTheirCloseButtonsOffAPhonesEdges) {
  StartUi();
  EnteredPlayer game;
  game.Arrange([](server::Player me) { me.SetLevel(60); });
  for (const UIPanelType type :
       {UIPanelType::RankingArenaHero, UIPanelType::RankingArenaRank, UIPanelType::RankingArenaShop}) {
    SCOPED_TRACE(EnumName(type));
    UIHolder& dialog = OpenPanel(type);
    StepFrames(2);
    const Handle<SceneObject> close = dialog.Object().FindInTree("Btn_Close");
    ASSERT_TRUE(close);
    const Rect shown = OnScreen(*close);
    EXPECT_GE(shown.min.x, kEdgeRoom);
    EXPECT_LE(shown.max.x, kPhoneWidth - kEdgeRoom);
    UIHub::CloseUI(dialog.insID);
    StepFrames(2);
  }
}

}  // namespace
}  // namespace tavu
