#include <gtest/gtest.h>

#include <cmath>

#include "data/temp_data.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/features/character/shiyongyaoji.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

constexpr int kElixirOfVigour = 791001, kGiantsBrew = 791002;
enum DrinkSlot { Txt_Title = 1, Btn_Go = 9, Btn_Use = 10 };

// The dialog is as tall as what it offers: a potion held ends on its Use button, one not held on the way to find it.
TEST(PotionDrinking, TheDialogEndsUnderTheButtonItOffers) {
  StartUi();
  EnteredPlayer game;
  game.Arrange([](server::Player me) {
    me.SetLevel(20);
    me.Give("(791001,3)");
  });
  for (const auto [potion, button] : {std::pair{kElixirOfVigour, Btn_Use}, std::pair{kGiantsBrew, Btn_Go}}) {
    SCOPED_TRACE(potion);
    TD::val.Set(kUsedPotionKey, potion);
    UIHolder& view = OpenPanel(UIPanelType::Shiyongyaoji);
    StepFrames(2);
    // The window's frame holds the title's ribbon.
    const SceneObject& window = *view.GetObj(Txt_Title)->Parent()->Parent();
    ASSERT_TRUE(view.GetObj(button)->ActiveInHierarchy());
    EXPECT_LT(std::abs(OnScreen(*view.GetObj(button)).min.y - OnScreen(window).min.y), 60);
    UIHub::CloseUI(UIPanelType::Shiyongyaoji);
    StepFrames(2);
  }
}

}  // namespace
}  // namespace tavu
