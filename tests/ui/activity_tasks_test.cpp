#include <gtest/gtest.h>

#include <map>
#include <string>

#include "data/temp_data.h"
#include "engine/core/time.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_hub.h"
#include "ui/widgets/ui_button.h"

namespace tavu {
namespace {

// The sample's whetstone trade 1104: 11041 takes 10 whetstones, 11042 takes 20 and 5000 gold.
constexpr int kTrade = 1104, kWhetstone = 310001;
constexpr int kTitle = 1, kExchangeButton = 2;

// A trade's button is drawn while the cell first shows, when a hidden button took no state: it must still read as
// what the player can pay.
TEST(ActivityTasks, ATradeOffersItsButtonOnlyWhenThePlayerCanPay) {
  Time::StepDateFrom(DateTime(2025, 6, 4, 12, 0).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
  StartUi();
  EnteredPlayer game;
  game.Arrange([](server::Player me) { me.Give(kWhetstone, 10); });
  TD::val.Set(kActivityCatalogueKey, 1);
  TD::val.Set(kActivityIdKey, kTrade);
  OpenPanel(UIPanelType::ActivityMain);
  StepFrames(10);
  std::multimap<std::string, bool> buttons;
  for (const Handle<UIHolder>& cell : UIHub::GetHolders(UIPanelType::ItemActivityTask)) {
    if (!cell->Object().ActiveInHierarchy()) continue;
    const Handle<SceneObject> button = cell->GetObj(kExchangeButton);
    ASSERT_TRUE(button && button->ActiveInHierarchy()) << TextOf(*cell, kTitle);
    buttons.emplace(TextOf(*cell, 3), button->GetComponent<UIButton>()->IsEnable());
  }
  const std::multimap<std::string, bool> expected{{"Exchanges left: 5/5", true}, {"Exchanges left: 3/3", false}};
  EXPECT_EQ(buttons, expected);
}

// The room under the offers' guide page, which has no rows of its own to speak of, tells of the other tabs: in words
// that read right for one as for many.
TEST(ActivityTasks, TheRoomUnderAPageCountsTheOtherTabsInWordsThatReadRightForOne) {
  constexpr int kOffers = 3, kGuide = 3102, kPageNote = 92;
  Time::StepDateFrom(DateTime(2025, 6, 4, 12, 0).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
  StartUi();
  EnteredPlayer game;
  const auto noteUnderTheGuide = [] {
    TD::val.Set(kActivityCatalogueKey, kOffers);
    TD::val.Set(kActivityIdKey, kGuide);
    UIHolder& view = OpenPanel(UIPanelType::ActivityMain);
    StepFrames(10);
    const std::string note = TextOf(view, kPageNote);
    UIHub::CloseUI(UIPanelType::ActivityMain);
    StepFrames(30);
    return note;
  };
  EXPECT_EQ(noteUnderTheGuide(), "2 more events run now: each has its tab above.");
  // The bargain, 3103, belongs to no catalog now, so the gift is the only other offer.
  AddTableRows("activity_config", R"([{"id": 3103, "catalog": 99}])");
  EXPECT_EQ(noteUnderTheGuide(), "One more event runs now: it has its tab above.");
}

}  // namespace
}  // namespace tavu
