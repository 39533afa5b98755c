#include <gmock/gmock.h>

#include <string>

#include "engine/gui/canvas.h"
#include "engine/gui/image.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/text.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

enum GoodSlot { Img_CostIcon = 8, Txt_Price = 10 };

/// The left and right of a shown object, or of a text's letters, in its canvas's units.
struct Span {
  float left = 0, right = 0;
};
Span Across(const SceneObject& object, float from = 0, float to = 1) {
  const auto corners = gui::RectTransform::Of(object)->WorldCorners();
  const Handle<gui::Canvas> canvas = object.GetComponentInParent<gui::Canvas>();
  const auto x = [&](float at) {
    return canvas->GetTransform().InverseTransformPoint(corners[0] + (corners[3] - corners[0]) * at).x;
  };
  return {x(from), x(to)};
}
Span Letters(const gui::Text& text) {
  const Rect local = text.GetRect().LocalRect();
  const auto at = [&](int index) { return (text.CaretRect(index).min.x - local.min.x) / local.Width(); };
  return Across(text.Object(), at(0), at(static_cast<int>(text.PlainText().size())));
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
    const Span card = Across(good->Object()), icon = Across(*good->GetObj(Img_CostIcon)), letters = Letters(price);
    const float middle = (card.left + card.right) / 2, line = (icon.left + letters.right) / 2;
    EXPECT_NEAR(line, middle, 12) << "price " << price.PlainText();
  }
}

}  // namespace
}  // namespace tavu
