#include <gtest/gtest.h>

#include <string>

#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/text.h"
#include "engine/gui/image.h"
#include "shell/time_manager.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/server/live_server.h"
#include "tests/support/server/scripted_server.h"
#include "tests/support/ui/running_ui.h"
#include "ui/events.h"
#include "ui/features/guild/guild_raid.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

constexpr int Btn_ChapterAward = 3;
constexpr int Img_task_icon = 1, Txt_award_1_num = 3, Txt_award_2_num = 5;
constexpr int Txt_NoticeDes = 1, Comfirm_ChapterResetTips = 2;

/// Character 1 of guild 100001, who joined on 1 May.
class GuildRaidPanels : public testing::Test {
 protected:
  GuildRaidPanels() {
    StartUi();
    InstallLocalPlayer();
    TimeManager::SyncServerTime("2024-05-03 12:00:00");
    BindReply({{"character_info", R"({"id": 1, "guild_id": 100001})"},
               {"guild_member_info", R"([{"guild_id": 100001, "character_id": 1, "name": "Aria",
                   "enter_time": "2024-05-01 10:00:00"}])"}});
  }
  ~GuildRaidPanels() override { TimeManager::ForgetServerTime(); }

  static bool Shown(UIHolder& view, int slot) { return view.GetObj(slot)->ActiveSelf(); }
  static std::string SpriteOf(UIHolder& view, int slot) {
    const Ref<gui::Sprite>& sprite = view.GetObj(slot)->GetComponent<gui::Image>()->GetSprite();
    return sprite ? sprite->name : std::string();
  }
};

TEST_F(GuildRaidPanels, TheChapterChestStaysUntilItsOwnTaskIsClaimedWhateverOtherTaskIs) {
  ScriptedServer server;
  PrototypeStorage::Instance().dict_server_config.Clear();  // Requests then go to the entry address.
  server.Answer({{"guild_chapter_info", R"([{"guild_id": 100001, "chapter": 1, "current_stage": 601003,
      "clear_time": "2024-05-02 10:00:00"}])"}});
  UIHolder& raid = OpenPanel(UIPanelType::GuildFn_CopyMain);
  StepFrames(10);
  ASSERT_TRUE(Shown(raid, Btn_ChapterAward));

  Click(raid, 1);
  StepFrames(2);
  ASSERT_TRUE(UIHub::IsOpen(UIPanelType::GuildInfo_ChapterAwardPreview));
  // The day's tier claimed meanwhile is not the chapter's.
  BindReply({{"task_info", R"([{"character_id": 1, "task_id": 18002, "status": 18}])"}});
  UINotifyMgr::Broadcast(Events::ServerCompleteTask, 0);
  StepFrames(2);
  EXPECT_TRUE(Shown(raid, Btn_ChapterAward));
  BindReply({{"task_info", R"([{"character_id": 1, "task_id": 18002, "status": 18},
      {"character_id": 1, "task_id": 7001}])"}});
  UINotifyMgr::Broadcast(Events::ServerCompleteTask, 0);
  StepFrames(2);
  EXPECT_FALSE(Shown(raid, Btn_ChapterAward));
}

TEST_F(GuildRaidPanels, AChapterClearedBeforeThePlayerJoinedOffersNoChest) {
  ScriptedServer server;
  PrototypeStorage::Instance().dict_server_config.Clear();
  server.Answer({{"guild_chapter_info", R"([{"guild_id": 100001, "chapter": 1, "current_stage": 601003,
      "clear_time": "2024-04-30 10:00:00"}])"}});
  UIHolder& raid = OpenPanel(UIPanelType::GuildFn_CopyMain);
  StepFrames(10);
  EXPECT_FALSE(Shown(raid, Btn_ChapterAward));
}

TEST_F(GuildRaidPanels, ATierCellShowsAStarOnlyForAnIdEndingInOneToFourAndTwoRewardsAtMost) {
  AddTableRows("task_config", R"j([{"id": 18001, "type": 18, "award": "(1,100)&(2,5)&(310001,3)"},
      {"id": 18004, "type": 18, "award": "(1,400)"}, {"id": 18000, "type": 18, "award": "(1,1)"},
      {"id": 18005, "type": 18, "award": "(1,1)"}, {"id": -3, "type": 18, "award": "(1,1)"}])j");
  const std::pair<int, const char*> cases[] = {
      {18001, "UI_Icon_Star_N1"}, {18004, "UI_Icon_Star_N4"}, {18000, ""}, {18005, ""}, {-3, ""}};
  for (const auto& [id, star] : cases) {
    const Ref<UIBinder> cell = UIHub::LoadUI<UIBinder>(UIPanelType::ItemGuildDailyStageTaskAward);
    StepFrames(2);
    cell->OnStart(AnyValue(PrototypeStorage::Instance().dict_task_config.Get(id)));
    StepFrames(1);
    UIHolder& view = *cell->Holder();
    EXPECT_EQ(SpriteOf(view, Img_task_icon), star) << id;
    if (id == 18001) {
      EXPECT_EQ(TextOf(view, Txt_award_1_num), "×100");
      EXPECT_EQ(TextOf(view, Txt_award_2_num), "×5");
    } else if (*star == '\0') {
      EXPECT_EQ(TextOf(view, Txt_award_1_num), "") << id;
    }
  }
}

TEST_F(GuildRaidPanels, ResetChaptersAreToldOneAfterAnotherAndOnce) {
  BindReply({{"guild_chapter_info", R"([{"guild_id": 100001, "chapter": 1, "reset": 1},
      {"guild_id": 100001, "chapter": 2}, {"guild_id": 100001, "chapter": 3, "reset": 2}])"}});
  UIFeatureGuild::ShowChapterResetDialog();
  StepFrames(2);
  ASSERT_EQ(UIHub::GetHolders(UIPanelType::GuildInfo_ChapterResetTips).size(), 1u);
  UIHolder& first = *UIHub::GetHolders(UIPanelType::GuildInfo_ChapterResetTips).front();
  EXPECT_EQ(TextOf(first, Txt_NoticeDes), "The 1st chapter of the raid has been reset. Its stages start afresh.");
  Click(first, Comfirm_ChapterResetTips);
  StepFrames(2);
  ASSERT_EQ(UIHub::GetHolders(UIPanelType::GuildInfo_ChapterResetTips).size(), 1u);
  UIHolder& second = *UIHub::GetHolders(UIPanelType::GuildInfo_ChapterResetTips).front();
  EXPECT_NE(TextOf(second, Txt_NoticeDes).find("3rd chapter"), std::string::npos);
  Click(second, Comfirm_ChapterResetTips);
  StepFrames(2);
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::GuildInfo_ChapterResetTips));
  EXPECT_FALSE(TD::obj.Contains(kResetNoticeKey));
  UIFeatureGuild::ShowChapterResetDialog();
  StepFrames(2);
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::GuildInfo_ChapterResetTips));
}

}  // namespace
}  // namespace tavu
