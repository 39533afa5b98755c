#include <gtest/gtest.h>

#include <vector>

#include "data/conditions/enum_condition_helper.h"
#include "data/data_storage.h"
#include "data/records/records.h"
#include "data/temp_data.h"
#include "engine/core/time.h"
#include "game/events.h"
#include "game/player/items/item.h"
#include "protocol/requests.h"
#include "shell/notify_mgr.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/events.h"
#include "ui/features/common/helpers/awards.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/framework/panel.h"
#include "ui/widgets/ui_button.h"

namespace tavu {
namespace {

// The sample's lucky wheel 1106 takes 50 points a spin from a board of eight prizes; the lucky cat is 1024.
constexpr int kWheel = 1106, kLuckyCat = 1024;
constexpr int kProgress = 78, kSpinButton = 80, kSpin = 6, kNextDrawCost = 36, kDrawButton = 34;
constexpr int kBoardSize = 8;

bool Enabled(const UIHolder& view, int slot) { return view.GetObj(slot)->GetComponent<UIButton>()->IsEnable(); }

std::vector<id_and_num> StepsLeft() { return TD::obj.Value<std::vector<id_and_num>>("Play_lottery"); }

class ActivityDraws : public testing::Test {
 protected:
  void SetUp() override {
    Time::StepDateFrom(DateTime(2025, 6, 4, 12, 0).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
    StartUi();
    // The town shows what comes, and keeps the wheel's prize for the panel.
    NotifyMgr::SetListening(true, Events::GameObtainItems, UIFeatureCommon::ShowAward);
    // Two lucky-cat draws spend 60 diamonds.
    game_.Arrange([](server::Player me) { me.Give(ENUM_CONDITION_DIAMOND, 100); });
    for (const int draw : {14001, 14002}) {
      Protocol_activity::CompleteTask(draw, 14);
      EXPECT_EQ(AwaitReplies(), 0);
    }
  }

  void TearDown() override { NotifyMgr::SetListening(false, Events::GameObtainItems, UIFeatureCommon::ShowAward); }

  UIHolder& Open(int activity) {
    TD::val.Set(kActivityCatalogueKey, 1);
    TD::val.Set(kActivityIdKey, activity);
    UIHolder& view = OpenPanel(UIPanelType::ActivityMain);
    StepFrames(10);
    return view;
  }

  /// A spin whose glow has stopped on the prize, in the pause before the prize is told.
  UIHolder& SpinToThePause() {
    UIHolder& view = Open(kWheel);
    Click(view, kSpin);
    EXPECT_EQ(AwaitReplies(), 0);
    // The glow's length follows where the drawn prize lies on the board.
    EXPECT_TRUE(StepUntil([] { return !TD::obj.Contains("Play_lottery"); }, 2));
    EXPECT_TRUE(TD::obj.Contains("lottery_item")) << "the pause on the prize";
    return view;
  }

  EnteredPlayer game_;
};

TEST_F(ActivityDraws, ASpinRunsThreeRoundsAndStopsOnThePrizeAndLeavingTheTabTellsThePrizeAtOnce) {
  UIHolder& view = Open(kWheel);
  EXPECT_EQ(TextOf(view, kProgress), "60");
  ASSERT_TRUE(Enabled(view, kSpinButton));
  Click(view, kSpin);
  ASSERT_EQ(AwaitReplies(), 0);
  const Ref<Item> won = TD::obj.Get<Item>("lottery_item");
  ASSERT_TRUE(won);
  EXPECT_FALSE(Enabled(view, kSpinButton)) << "while the glow runs";
  // The first step has been taken: three whole rounds and the fourth up to the prize, less one.
  const std::vector<id_and_num> steps = StepsLeft();
  ASSERT_GE(steps.size(), 3u * kBoardSize);
  EXPECT_LE(steps.size(), 4u * kBoardSize - 1);
  EXPECT_EQ(steps.back().id, won->Id);
  EXPECT_EQ(steps.back().num, won->Stack);

  StepSeconds(0.1f);
  EXPECT_LT(StepsLeft().size(), steps.size()) << "the glow moves on";
  NotifyMgr::Broadcast(Events::SelectedActivityIdInActivity, kLuckyCat);
  StepFrames(2);
  EXPECT_FALSE(TD::obj.Contains("Play_lottery"));
  EXPECT_FALSE(TD::obj.Contains("lottery_item")) << "told at once";
  EXPECT_EQ(TextOf(view, kNextDrawCost), "80");
}

TEST_F(ActivityDraws, TheGlowEndsOnThePrizeAndAfterAPauseTheButtonFollowsTheProgressLeft) {
  UIHolder& view = SpinToThePause();
  StepSeconds(1.5f);
  EXPECT_FALSE(TD::obj.Contains("lottery_item"));
  EXPECT_EQ(TextOf(view, kProgress), "10");
  EXPECT_FALSE(Enabled(view, kSpinButton));
}

TEST_F(ActivityDraws, ClosingThePanelInThePauseOnThePrizeTellsThePrizeAtOnce) {
  SpinToThePause();
  UIHub::CloseUI(UIPanelType::ActivityMain);
  StepFrames(2);
  EXPECT_FALSE(TD::obj.Contains("lottery_item"));
}

// A board that the client can't show has nothing for the glow to run over: the spin settles at once.
TEST_F(ActivityDraws, ASpinWithAnEmptyBoardSettlesAtOnce) {
  AddTableRows(
      "activity_quest_config",
      R"json([{"id": 11061, "activity_id": 1106, "award": "(310001,5)", "activity_progress": 50, "limit": 99}])json");
  UIHolder& view = Open(kWheel);
  Click(view, kSpin);
  ASSERT_EQ(AwaitReplies(), 0);
  ASSERT_TRUE(TD::obj.Contains("lottery_item"));
  EXPECT_FALSE(TD::obj.Contains("Play_lottery"));
  StepSeconds(1.6f);
  EXPECT_FALSE(TD::obj.Contains("lottery_item"));
  EXPECT_EQ(TextOf(view, kProgress), "10");
}

TEST_F(ActivityDraws, TheLuckyCatWithEveryDrawTakenIsOffAndSaysSo) {
  for (const int draw : {14003, 14004}) {
    game_.Arrange([](server::Player me) { me.Give(ENUM_CONDITION_DIAMOND, 200); });
    Protocol_activity::CompleteTask(draw, 14);
    ASSERT_EQ(AwaitReplies(), 0);
  }
  UIHolder& view = Open(kLuckyCat);
  EXPECT_EQ(TextOf(view, kNextDrawCost), "");
  EXPECT_FALSE(Enabled(view, kDrawButton));
}

}  // namespace
}  // namespace tavu
