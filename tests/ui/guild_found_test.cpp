#include <gtest/gtest.h>

#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/ui_hub.h"

namespace tavu {
namespace {

// The founding's question covers Found a Guild whole, which dims the guild list under it already: the question dims
// the screen no further, where the two dimmings left the top bar nearly black, and Found a Guild's own dimming stays.
TEST(GuildFound, TheQuestionOverFoundAGuildDimsTheScreenOnce) {
  EnteredPlayer game;
  StartUi();
  OpenPanel(UIPanelType::GuildNo_Main);
  OpenPanel(UIPanelType::GuildNo_Create);
  StepSeconds(1);
  EXPECT_GT(DimOf(UIPanelType::GuildNo_Create), 0);
  UIHub::LoadCheckCostDialogUI("Cost", "Icon_Currency_Diam02", 200, "Found a guild under this name?",
                               UIHub::ConfirmAndCancelButtons());
  StepSeconds(1);
  EXPECT_GT(DimOf(UIPanelType::GuildNo_Create), 0);
  EXPECT_EQ(DimOf(UIPanelType::CheckCostDialog), 0);
  UIHub::CloseUI(UIPanelType::CheckCostDialog);
  StepSeconds(1);
  EXPECT_GT(DimOf(UIPanelType::GuildNo_Create), 0);
}

}  // namespace
}  // namespace tavu
