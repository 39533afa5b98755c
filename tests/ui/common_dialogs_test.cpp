#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/gui/rect_transform.h"
#include "protocol/requests.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/frames.h"
#include "tests/support/server/live_server.h"
#include "tests/support/ui/running_ui.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/loading.h"
#include "ui/framework/ui_scene.h"
#include "ui/modules/hud/damage_text.h"
#include "ui/modules/hud/hud_action.h"
#include "ui/modules/hud/hud_text.h"
#include "ui/modules/hud/notice_board.h"

namespace tavu {
namespace {

class CommonDialogs : public testing::Test {
 protected:
  void SetUp() override {
    StartUi();
    LoadContentTables();
    UIHudText_ValsChangeTip::Instance().isEnable = true;
  }
  static UIHolder& View(UIPanelType type) { return *UIHub::GetHolders(type).at(0); }
  static void Wait(float seconds) {
    for (const float end = Time::RealNow() + seconds; Time::RealNow() < end;) StepFrames();
  }
};

TEST_F(CommonDialogs, TheCodeChoosesBetweenTipAndNotice) {
  BindReply({{"error_code", R"({"code": 1, "desc": "No."})"}});
  for (const auto& [code, isTip] : {std::pair(1000, false), {1001, true}, {1999, true}, {2000, false}}) {
    UIHub::ClearSceneAll();
    UIFeatureCommon::ShowErrorCode(code);
    EXPECT_EQ(UIHub::IsOpen(UIPanelType::Tip_StrsChange), isTip) << code;
    EXPECT_NE(UIHub::IsOpen(UIPanelType::CheckDialog_Notify), isTip) << code;
  }
}

TEST_F(CommonDialogs, AnyCurrencyIsComparedWithWhatIsOwned) {
  constexpr int kMazeSteps = 7;
  BindReply({{"character_info", R"({"id": 1})"}, {"character_maze_info", R"({"id": 1, "maze_move": 5})"}});
  EXPECT_TRUE(UIFeatureCommon::CheckCostMoneyEnough(kMazeSteps, 5, false));
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::CheckDialog_Warning));
  EXPECT_FALSE(UIFeatureCommon::CheckCostMoneyEnough(kMazeSteps, 6, false));
  EXPECT_TRUE(UIHub::IsOpen(UIPanelType::CheckDialog_Warning));
}

TEST_F(CommonDialogs, AFailedLoadClaimsNoSuccessAndGoesNowhere) {
  UIFeatureLoading::LoadingMapResource(0.01f);
  StepFrames(2);
  UIFeatureLoading::DownloadAssetBundleComplete(false);
  EXPECT_EQ(TextOf(View(UIPanelType::Loading), 1), "Loading...");
  const int scene = UIScene::curSceneID();
  UIFeatureLoading::CancelLoading();
  Wait(3);
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::Loading));
  EXPECT_EQ(UIScene::curSceneID(), scene);
}

TEST_F(CommonDialogs, TheLowerNoticeMovesUpWhenTheUpperEnds) {
  const auto board = UIHudText_CacheTwo::Instance();
  const auto lines = board->GetComponentsInChildren<HudNotifyer>(Inactive::Include);
  for (const char* text : {"one", "two", "three"}) board->Show(text);
  EXPECT_TRUE(lines[0]->isComplete());
  board->SetEnable(true);
  Wait(3.5f);
  EXPECT_EQ(lines[0]->msg(), "two");
  EXPECT_EQ(lines[1]->msg(), "three");
  EXPECT_FALSE(lines[1]->isComplete());
}

TEST_F(CommonDialogs, NoticesStandBelowAPageTitleWhileThePageHidesTheTopBar) {
  const auto board = UIHudText_CacheTwo::Instance();
  board->SetEnable(true);
  board->Show("one");
  SceneObject& line = board->GetComponentsInChildren<HudNotifyer>(Inactive::Include).at(0)->Object();
  const auto top = [](SceneObject& object) { return object.GetComponent<gui::RectTransform>()->WorldCorners()[1].y; };
  StepFrames(2);
  const float overBar = top(line);
  const Handle<SceneObject> page = UIHub::LoadUI(UIPanelType::Test);
  ASSERT_TRUE(page);
  StepFrames(2);
  const Handle<SceneObject> band = page->FindInTree("TitleBar");
  EXPECT_LT(top(line), band->GetComponent<gui::RectTransform>()->WorldCorners()[0].y);
  UIHub::CloseUI(UIPanelType::Test);
  Wait(1);
  EXPECT_FLOAT_EQ(top(line), overBar);
}

TEST_F(CommonDialogs, DamageNumbersAndEmotesRemoveThemselves) {
  for (const int emphasis : {0, 1, 2}) UIHudText_Damage::Instance()->SetHpInfo(Vec3(0), 12, {emphasis, true});
  UIHudAction::Instance()->Set(UIEnum_HudAct_Typ::Boom);
  Wait(2.5f);
  EXPECT_EQ(UIHudText::Instance()->root_HP->ChildCount(), 0);
  EXPECT_EQ(UHUDAction::Instance()->CanvasParent->ChildCount(), 1);
  Wait(0.6f);
  EXPECT_EQ(UHUDAction::Instance()->CanvasParent->ChildCount(), 0);
}

TEST(DailyOperations, AGiftCodeWorksOnceAndPurchasesStopAtTheLimit) {
  LiveServer server;
  server.EnterNewCharacter();
  Protocol_activity::GiftCodeExchange("WELCOME");
  EXPECT_EQ(AwaitReplies(), 0);
  Protocol_activity::GiftCodeExchange("welcome");
  EXPECT_NE(AwaitReplies(), 0);
  Protocol_character::BuyDailyLimit(1212, 4);
  EXPECT_NE(AwaitReplies(), 0);
  Protocol_character::BuyDailyLimit(1212, 3);
  EXPECT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(DataStorage::Instance().my_character_statistic_info->guild_farm_ticket_count, 3);
}

}  // namespace
}  // namespace tavu
