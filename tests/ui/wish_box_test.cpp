#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "data/records/records.h"
#include "data/temp_data.h"
#include "engine/gui/group.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/text.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/features/pet/adventure/wish_keys.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

constexpr int kDiamondWish = 4, kOpenWishBoxes = 7;
constexpr int kLinesBox = 7;
constexpr int kPicture = 4;
constexpr int kLeftArrow = 6, kRightArrow = 7;
constexpr int kTime = 5;

/// Where a text's letters lie on the screen.
Rect Letters(const gui::Text& text) {
  const Rect local = text.GetRect().LocalRect(), shown = OnScreen(text.Object());
  const Rect first = text.CaretRect(0), last = text.CaretRect(static_cast<int>(text.PlainText().size()));
  const bool one_line = first.min.y == last.min.y;
  const Rect ink{{one_line ? first.min.x : local.min.x, last.min.y},
                 {one_line ? last.min.x : local.max.x, first.max.y}};
  const auto to_screen = [&](Vec2 point) { return shown.min + (point - local.min) / local.Size() * shown.Size(); };
  return {to_screen(ink.min), to_screen(ink.max)};
}

/// The words of a panel and of its cells that the player reads.
std::vector<std::pair<std::string, Rect>> WordsOf(const SceneObject& panel) {
  std::vector<std::pair<std::string, Rect>> words;
  std::vector<Handle<gui::Text>> texts;
  panel.GetComponentsInChildren<gui::Text>(texts);
  for (const Handle<gui::Text>& text : texts) {
    if (text->PlainText().empty() || text->GetColor().a < 0.1f) continue;
    words.emplace_back(text->PlainText(), Letters(*text));
  }
  return words;
}

std::string CoveredBy(const Rect& box, const SceneObject& panel) {
  std::string covered;
  for (const auto& [word, place] : WordsOf(panel)) {
    if (!box.Intersection(place).IsEmpty()) covered += "\"" + word + "\" ";
  }
  return covered;
}

/// The goods' pictures that the box covers, by their place in the list.
std::string PicturesCoveredBy(const Rect& box) {
  std::string covered;
  const auto goods = UIHub::GetHolders(UIPanelType::ItemWishBoxGoods);
  for (std::size_t i = 0; i < goods.size(); ++i) {
    if (!box.Intersection(OnScreen(*goods[i]->GetObj(kPicture))).IsEmpty()) covered += std::to_string(i) + " ";
  }
  return covered;
}

Rect LinesBox() {
  const auto boxes = UIHub::GetHolders(UIPanelType::Tip_ValsChange);
  return boxes.empty() ? Rect{} : OnScreen(*boxes.front()->GetObj(kLinesBox));
}

/// The Wish Box as the wish page opens it with so many boxes, or with no list of them.
UIHolder& OpenWithBoxes(std::optional<int> boxes) {
  if (boxes) {
    auto list = MakeRef<WishPanels::Boxes>();
    for (int pos = 1; pos <= *boxes; ++pos) {
      auto box = MakeRef<pet_wish_box_info>();
      box->pos = pos;
      list->push_back(box);
    }
    TD::obj.Set(WishPanels::kBoxes, list);
  }
  UIHolder& panel = OpenPanel(UIPanelType::WishBox);
  StepFrames(3);
  return panel;
}

// The lines of what a wish gained, placed for the wish page, make way for the Wish Box when it opens over them; and
// lines gained while it is open, up to three, stand in the band it keeps for them, over none of its words or goods.
TEST(WishBox, TheLinesOfWhatWasGainedCoverNoneOfItsWords) {
  EnteredPlayer game;
  game.Arrange([](server::Player me) {
    me.SetLevel(16);
    me.Give(2, 500);
  });
  StartUi();
  UIHudText_ValsChangeTip& tips = UIHudText_ValsChangeTip::Instance();
  tips.isEnable = true;
  UIHolder& wishes = OpenPanel(UIPanelType::WishFluore);
  StepFrames(5);
  Click(wishes, kDiamondWish);
  ASSERT_EQ(AwaitReplies(), 0);
  tips.Show(std::vector<std::string>{"Wish Petal ×1", "Fine Wild Shard ×1"}, gui::TextAnchor::MiddleLeft);
  StepSeconds(0.5f);
  Click(wishes, kOpenWishBoxes);
  ASSERT_TRUE(StepUntil([] { return UIHub::GetHolders(UIPanelType::ItemWishBoxGoods).size() == 6; }, 5));
  StepSeconds(1);
  const SceneObject& box = UIHub::GetHolders(UIPanelType::WishBox).at(0)->Object();
  ASSERT_FALSE(UIHub::GetHolders(UIPanelType::Tip_ValsChange).empty()) << "still shown";
  EXPECT_EQ(CoveredBy(LinesBox(), box), "");
  EXPECT_EQ(PicturesCoveredBy(LinesBox()), "");

  for (const std::vector<std::string>& lines : std::vector<std::vector<std::string>>{
           {"Biscuit ×5"}, {"Biscuit ×5", "Wisp Shard ×5"}, {"Biscuit ×5", "Wisp Shard ×5", "Honeycomb ×3"}}) {
    tips.Show(lines, gui::TextAnchor::MiddleCenter);
    StepSeconds(0.5f);
    EXPECT_EQ(CoveredBy(LinesBox(), box), "") << lines.size() << " lines at " << LinesBox().min.y;
    EXPECT_EQ(PicturesCoveredBy(LinesBox()), "") << lines.size() << " lines at " << LinesBox().min.y;
  }
}

// Three tabs fit the strip, so arrows would move nothing; past its room they page it.
TEST(WishBox, ItsArrowsShowOnlyWhileTheTabsAreWiderThanTheirRoom) {
  InstallLocalPlayer();
  StartUi();
  for (const int boxes : {0, 3, 6}) {
    UIHolder& panel = OpenWithBoxes(boxes);
    EXPECT_EQ(panel.GetObj(kLeftArrow)->ActiveSelf(), boxes == 6) << boxes << " boxes";
    EXPECT_EQ(panel.GetObj(kRightArrow)->ActiveSelf(), boxes == 6) << boxes << " boxes";
    UIHub::CloseUI(panel.insID);
    StepFrames(2);
  }
}

// With no box open the window holds its caption, the countdown at nought and the words that say so: no empty strip of
// tabs, no band kept for gained lines and no empty shelf of goods.
TEST(WishBox, WithNoBoxOpenItSaysSoAndIsAsTallAsItsWords) {
  InstallLocalPlayer();
  StartUi();
  for (const std::optional<int> boxes : {std::optional<int>(), std::optional(0), std::optional(2)}) {
    UIHolder& panel = OpenWithBoxes(boxes);
    const std::string named = boxes ? std::to_string(*boxes) + " boxes" : "no list";
    const float window = panel.Object().FindInTree("Body")->Parent()->GetComponent<gui::RectTransform>()->Height();
    std::string words;
    for (const auto& [word, place] : WordsOf(panel.Object())) words += word + "\n";
    if (boxes.value_or(0) == 0) {
      EXPECT_LT(window, 300) << named;
      EXPECT_THAT(words, testing::HasSubstr("No wish box is open now.")) << named;
    } else {
      EXPECT_EQ(window, 980) << named;
    }
    EXPECT_THAT(TextOf(panel, kTime), testing::HasSubstr("Closes in 00:00:00")) << named;
    UIHub::CloseUI(panel.insID);
    StepFrames(2);
  }
}

}  // namespace
}  // namespace tavu
