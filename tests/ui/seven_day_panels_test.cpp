#include <gtest/gtest.h>

#include <vector>

#include "data/data_storage.h"
#include "data/temp_data.h"
#include "engine/core/time.h"
#include "shell/notify_mgr.h"
#include "shell/time_manager.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/events.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_holder.h"

namespace tavu {
namespace {

constexpr int kPoints = 18;
constexpr int kFirstAwardTip = 1, kFirstAwardClaim = 2, kClose = 9;

void On(int year, int month, int day) {
  Time::StepDateFrom(DateTime(year, month, day, 12, 0).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
}

/// The cells of that type that are shown.
std::size_t Items(UIPanelType cell) {
  StepFrames(10);
  std::size_t shown = 0;
  for (const Handle<UIHolder>& holder : UIHub::GetHolders(cell)) shown += holder->Object().ActiveInHierarchy() ? 1 : 0;
  return shown;
}

TEST(SevenDayPanel, OpenedAfterTheEventEndedItShowsNothingAndItsButtonsDoNothing) {
  // The event runs for a month from the realm's opening, the day on which the server first ran.
  On(2025, 6, 4);
  StartUi();
  EnteredPlayer game;
  On(2025, 7, 5);
  TimeManager::SyncServerTime(Time::LocalNow().ToString());
  UIHolder& view = OpenPanel(UIPanelType::SevenDayActivityMain);
  StepFrames(2);
  EXPECT_EQ(Items(UIPanelType::ItemTaskTitle), 0u);
  EXPECT_EQ(Items(UIPanelType::ItemActivityTask), 0u);
  EXPECT_EQ(TextOf(view, kPoints), "");
  Click(view, kFirstAwardClaim);
  StepFrames(2);
  EXPECT_EQ(AwaitReplies(), 0);
  Click(view, kClose);
  StepFrames(2);
  EXPECT_TRUE(UIHub::GetHolders(UIPanelType::SevenDayActivityMain).empty());
}

TEST(SevenDayPanel, ADayWithoutTabsAndATabBeyondTheDaysListShowNoQuests) {
  On(2025, 6, 4);
  StartUi();
  EnteredPlayer game;
  // Day 3's two tabs belong to no day now.
  AddTableRows("activity_config", R"([{"id": 2030, "catalog": 99, "parent": 2000},
      {"id": 2031, "catalog": 99, "parent": 2000}])");
  OpenPanel(UIPanelType::SevenDayActivityMain);
  EXPECT_EQ(Items(UIPanelType::ItemTaskTitle), 2u);
  EXPECT_EQ(Items(UIPanelType::ItemActivityTask), 2u);
  TD::val.Set("SelectedDayIndex_SevenDayActivity", 3);
  NotifyMgr::Broadcast(Events::SelectedDayIn7DayActivity);
  StepFrames(2);
  EXPECT_EQ(Items(UIPanelType::ItemTaskTitle), 0u);
  EXPECT_EQ(Items(UIPanelType::ItemActivityTask), 0u);
  TD::val.Set("SelectedDayIndex_SevenDayActivity", 1);
  TD::val.Set("SelectedDayTabIndex_SevenDayActivity", 5);
  NotifyMgr::Broadcast(Events::SelectedDayTabIndexSevenDayActivity);
  StepFrames(2);
  EXPECT_EQ(Items(UIPanelType::ItemTaskTitle), 2u);
  EXPECT_EQ(Items(UIPanelType::ItemActivityTask), 0u);
  EXPECT_EQ(Items(UIPanelType::ItemSevenDayActivityMain), 0u);
}

// A prize's points pill is tapped over a finger's height, more than it is drawn, right under the prize: each takes
// every tap on what it draws, so a press on the prize's foot claims it rather than peek.
TEST(SevenDayPanel, APrizeAndItsPointsPillEachTakeTheTapsOnWhatTheyDraw) {
  On(2025, 6, 4);
  StartUi();
  EnteredPlayer game;
  UIHolder& view = OpenPanel(UIPanelType::SevenDayActivityMain);
  StepFrames(2);
  const auto widget = [&](int eventID) {
    for (const UIEvent& event : view.eventList) {
      if (event.eventID == eventID) return event.obj;
    }
    return Handle<SceneObject>();
  };
  const Handle<SceneObject> pill = widget(kFirstAwardTip), prize = widget(kFirstAwardClaim);
  ASSERT_TRUE(pill && prize);
  EXPECT_EQ(TapTakers(*prize, {prize, pill}), std::vector<int>(5, 0));
  EXPECT_EQ(TapTakers(*pill, {prize, pill}), std::vector<int>(5, 1));
}

}  // namespace
}  // namespace tavu
