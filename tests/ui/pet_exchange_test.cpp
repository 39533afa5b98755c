#include <gmock/gmock.h>

#include <utility>

#include "engine/gui/text.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

enum GoodSlot { Img_CostIcon = 8, Txt_Price = 10 };

/// Where a text's letters begin and end across the screen.
std::pair<float, float> Letters(const gui::Text& text) {
  const Rect local = text.GetRect().LocalRect(), shown = OnScreen(text.Object());
  const auto at = [&](int index) {
    return shown.min.x + (text.CaretRect(index).min.x - local.min.x) / local.Width() * shown.Width();
  };
  return {at(0), at(static_cast<int>(text.PlainText().size()))};
}

// The price line of the pet exchange's goods stands in the middle of the card, as its name and picture do.
TEST(PetExchange, AGoodsPriceIsCentredOnItsCard) {
  EnteredPlayer game;
  game.Arrange([](server::Player me) { me.SetLevel(30); });
  StartUi();
  OpenPanel(UIPanelType::PetExchange);
  ASSERT_TRUE(StepUntil([] { return !UIHub::GetHolders(UIPanelType::ItemPropGood_InRMBShop).empty(); }, 5));
  StepFrames(5);
  for (const Handle<UIHolder>& good : UIHub::GetHolders(UIPanelType::ItemPropGood_InRMBShop)) {
    const gui::Text& price = *good->GetObj(Txt_Price)->GetComponent<gui::Text>();
    const Rect card = OnScreen(good->Object());
    const float line = (OnScreen(*good->GetObj(Img_CostIcon)).min.x + Letters(price).second) / 2;
    const float middle = (card.min.x + card.max.x) / 2;
    EXPECT_NEAR(line, middle, 12) << "price " << price.PlainText();
  }
}

}  // namespace
}  // namespace tavu
