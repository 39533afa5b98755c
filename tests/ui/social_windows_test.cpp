#include <gtest/gtest.h>

#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_hub.h"

namespace tavu {
namespace {

// A window opened over another that it covers whole dims the screen no further, where the two dimmings left the top
// bar's figures unreadable and a refusal over them a third near black: the search for friends over the friends, the
// feedback over the settings. A notice over it still dims it.
TEST(SocialWindows, AWindowThatCoversTheOneUnderItWholeDimsTheScreenOnce) {
  EnteredPlayer game;
  StartUi();
  for (const auto& [under, over] :
       {std::pair{UIPanelType::FriendMain, UIPanelType::AddFriend}, {UIPanelType::Setting, UIPanelType::FeedBack}}) {
    SCOPED_TRACE(EnumName(over));
    OpenPanel(under);
    OpenPanel(over);
    StepSeconds(1);
    EXPECT_GT(DimOf(under), 0);
    EXPECT_EQ(DimOf(over), 0);
    UIHub::LoadCheckDialog_Notify("A notice.", UIHub::ConfirmButton());
    StepSeconds(1);
    EXPECT_GT(DimOf(UIPanelType::CheckDialog_Notify), 0);
    UIHub::CloseUI(UIPanelType::CheckDialog_Notify);
    UIHub::CloseUI(over);
    UIHub::CloseUI(under);
    StepSeconds(1);
  }
}

}  // namespace
}  // namespace tavu
