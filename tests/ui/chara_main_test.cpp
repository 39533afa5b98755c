#include <gtest/gtest.h>

#include "engine/gui/image.h"
#include "engine/gui/layout.h"
#include "engine/platform/screen.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/events.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

enum CardSlot { Figure = 1, Slots = 4, Attributes = 3, Tabs = 9 };
enum PageSlot { Btn_CareerUp = 6, Btn_StarArr = 19 };
constexpr int kSuitsOpen = 25;
// The side columns keep the 708 units a phone's page gives them, and stand 4 in from that.
constexpr float kInsideTheStats = (720 - 708) / 2 + 4;
// The figure's stage, and how far below the middle of its room it stands to leave the title room under the top bar.
constexpr float kStageHeight = 346;
constexpr float kStageLow = 33;

// The stats keep a phone's width on a wide screen; the page's two columns of buttons stand just within them, as on a
// phone, not at the screen's edges however wide it is, nor past the stats' box.
void ExpectSideColumnsByTheStats(int width, int height) {
  screen::SetDeviceSize(width, height);
  EnteredPlayer game;
  StartUi();
  OpenPanel(UIPanelType::CharaMain);
  ASSERT_TRUE(StepUntil([] { return !UIHub::GetHolders(UIPanelType::ItemCharaInfoInCharaMain).empty(); }));
  StepFrames(2);
  UIHolder& page = *UIHub::GetHolders(UIPanelType::CharaMain).front();
  UIHolder& card = *UIHub::GetHolders(UIPanelType::ItemCharaInfoInCharaMain).front();
  const float pixels_per_unit = OnScreen(*card.GetObj(Figure)).Size().y / kStageHeight;
  const Rect stats = OnScreen(*card.GetObj(Attributes)->Parent());
  EXPECT_NEAR(stats.Size().x, 720 * pixels_per_unit, 0.5f);
  const float inside = kInsideTheStats * pixels_per_unit;
  EXPECT_NEAR(OnScreen(*page.GetObj(Btn_CareerUp)).min.x - stats.min.x, inside, 0.5f);
  EXPECT_NEAR(stats.max.x - OnScreen(*page.GetObj(Btn_StarArr)).max.x, inside, 0.5f);
}

TEST(CharaMainPage, OnATabletTheSideButtonsStandByTheStats) { ExpectSideColumnsByTheStats(1536, 2048); }
TEST(CharaMainPage, OnAPhoneHeldSidewaysTheSideButtonsStandByTheStats) { ExpectSideColumnsByTheStats(2400, 1080); }

// On a phone twice as high as wide the page is 320 units taller than on the reference screen. The figure keeps its
// size and takes that room about it; the stats and the slots keep theirs at the foot. The suits' tabs, which show from
// the level that opens the suits, take their room within that block and move nothing above it; and laid out again,
// the card is as it was.
TEST(CharaMainPage, OnATallPhoneTheSuitsTabsMoveNothingAboveThemAndASecondLayoutChangesNothing) {
  screen::SetDeviceSize(1080, 2400);
  constexpr float kPixelsPerUnit = 1080.0f / 720;
  EnteredPlayer game;
  StartUi();
  OpenPanel(UIPanelType::CharaMain);
  ASSERT_TRUE(StepUntil([] { return !UIHub::GetHolders(UIPanelType::ItemCharaInfoInCharaMain).empty(); }));
  UIHolder& card = *UIHub::GetHolders(UIPanelType::ItemCharaInfoInCharaMain).front();
  const auto place = [&](int slot) { return OnScreen(*card.GetObj(slot)); };
  ASSERT_FALSE(card.GetObj(Tabs)->ActiveSelf());

  const Rect figure = place(Figure), attributes = place(Attributes), whole = OnScreen(card.Object());
  EXPECT_FLOAT_EQ(figure.Size().y, kStageHeight * kPixelsPerUnit);
  EXPECT_FLOAT_EQ(whole.Size().y, (1600 - 112 - 130) * kPixelsPerUnit);
  // In the room above the stats, whose heading stands 12 units below their top, a little below its middle.
  EXPECT_NEAR(whole.max.y - figure.max.y - 2 * kStageLow * kPixelsPerUnit,
              figure.min.y - (attributes.max.y + 12 * kPixelsPerUnit), 0.01f);
  // The slots keep the room under them that they have on the reference screen.
  EXPECT_NEAR(place(Slots).min.y - whole.min.y, 70 * kPixelsPerUnit, 0.01f);

  game.Arrange([](server::Player me) { me.SetLevel(kSuitsOpen); });
  UINotifyMgr::Broadcast(Events::UIUpdateEquipmentDetail);
  StepFrames(2);
  ASSERT_TRUE(card.GetObj(Tabs)->ActiveSelf());
  EXPECT_EQ(place(Figure), figure);
  EXPECT_EQ(place(Attributes), attributes);
  EXPECT_GE(place(Slots).min.y, whole.min.y);

  const std::vector<std::string> looks = LooksOf(card.Object());
  card.Object().GetComponent<gui::TemplateLayout>()->Refresh(gui::TemplateLayout::Force::Yes);
  EXPECT_EQ(LooksOf(card.Object()), looks);
  card.GetObj(Tabs)->SetActive(false);
  card.GetObj(Tabs)->SetActive(true);
  EXPECT_EQ(LooksOf(card.Object()), looks);
}

// The emblem's star row shows as many stars as the rank has: the picture of that count, and no other.
TEST(CharaEmblem, ItsStarRowShowsAsManyStarsAsTheRankHas) {
  constexpr int kFirstStarSlot = 2, kLastStarSlot = 10;
  EnteredPlayer game;
  game.Arrange([](server::Player me) { me.SetLevel(30); });
  StartUi();
  for (const int stars : {1, 2, 9}) {
    SCOPED_TRACE(stars);
    game.Arrange([stars](server::Player me) { me.One<profession_info>().emblem_star = stars; });
    const UIHolder& emblem = OpenPanel(UIPanelType::CharaEmblem);
    StepFrames(2);
    int shown = 0;
    for (int slot = kFirstStarSlot; slot <= kLastStarSlot; ++slot) {
      for (const Handle<gui::Image>& star :
           emblem.GetObj(slot)->GetComponentsInChildren<gui::Image>(Inactive::Include)) {
        shown += star->Object().ActiveInHierarchy();
      }
    }
    EXPECT_EQ(shown, stars);
    UIHub::CloseUI(UIPanelType::CharaEmblem);
    StepFrames(3);
  }
}

// At the last rank there is no next one: its column goes, and the rank's own effects span the row it leaves, their
// values at its right, rather than stand beside an empty box. Below it, the next rank's column stands beside them.
TEST(CharaEmblem, TheNextRanksColumnGoesAtTheLastRank) {
  enum Slot { Effects = 18, GradeBonuses = 22, NextRank = 35 };
  constexpr int kEffectValue = 2;
  struct Case {
    int grade, star;
    bool last;
  };
  EnteredPlayer game;
  game.Arrange([](server::Player me) { me.SetLevel(30); });
  StartUi();
  for (const Case& rank : {Case{3, 5, true}, Case{1, 2, false}}) {
    SCOPED_TRACE(rank.last);
    game.Arrange([rank](server::Player me) {
      me.One<profession_info>().emblem_grade = rank.grade;
      me.One<profession_info>().emblem_star = rank.star;
    });
    const UIHolder& emblem = OpenPanel(UIPanelType::CharaEmblem);
    ASSERT_TRUE(StepUntil([] { return !UIHub::GetHolders(UIPanelType::ItemEmblemEffect).empty(); }));
    StepFrames(2);
    EXPECT_EQ(emblem.GetObj(NextRank)->ActiveInHierarchy(), !rank.last);
    const Rect effects = OnScreen(*emblem.GetObj(Effects));
    const float row = OnScreen(*emblem.GetObj(GradeBonuses)).Size().x;
    if (rank.last) {
      EXPECT_NEAR(effects.Size().x, row, 1.0f);
    } else {
      EXPECT_LT(effects.Size().x, row * 0.6f);
    }
    const UIHolder& first = *UIHub::GetHolders(UIPanelType::ItemEmblemEffect).front();
    EXPECT_NEAR(OnScreen(*first.GetObj(kEffectValue)).max.x, effects.max.x, 1.0f);
    UIHub::CloseUI(UIPanelType::CharaEmblem);
    StepFrames(3);
  }
}

}  // namespace
}  // namespace tavu
