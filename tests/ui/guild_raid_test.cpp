/*
 * Checks the guild raid's panels: the chapter chest, the corner buttons, the daily tier cells, the
 * reset notices and the stage detail. Each test binds rows by hand or lets a scripted server
 * answer, opens a panel or loads a cell, and steps frames before reading what is shown. The
 * fixture fixes the server's time and the day the player joined, on which the chest depends. Some
 * input reaches a panel through TD::obj or TD::val, which therefore has to be set before the panel
 * opens.
 */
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
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/guild/guild_raid.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

// Three kinds of number meet here: Btn_ChapterAward and the image and text names are places in a
// view's object list, while Comfirm_ChapterResetTips is an event for Click.
constexpr int Btn_ChapterAward = 3;
constexpr int Img_task_icon = 1, Txt_award_1_num = 3, Txt_award_2_num = 5;
constexpr int Txt_NoticeDes = 1, Comfirm_ChapterResetTips = 2;

/// Character 1 of guild 100001, who joined on 1 May.
class GuildRaidPanels : public testing::Test {
 protected:
  GuildRaidPanels() {
    StartUi();
    UIHudText_ValsChangeTip::Instance().isEnable = true;
    InstallLocalPlayer();
    // Two days after the player joined, so a chapter can have been cleared on either side of the
    // joining and still lie in the past.
    TimeManager::SyncServerTime("2024-05-03 12:00:00");
    BindReply({{"character_info", R"({"id": 1, "guild_id": 100001})"},
               {"guild_member_info", R"([{"guild_id": 100001, "character_id": 1, "name": "Aria",
                   "enter_time": "2024-05-01 10:00:00"}])"}});
  }
  // Undoes the constructor's SyncServerTime, whose static state would otherwise reach the tests
  // that follow.
  ~GuildRaidPanels() override { TimeManager::ForgetServerTime(); }

  // Reads the object's own switch only; a hidden parent does not change the answer.
  static bool Shown(UIHolder& view, int slot) { return view.GetObj(slot)->ActiveSelf(); }
  // An image without a sprite gives an empty name, so the tests can expect "" where no picture
  // should be.
  static std::string SpriteOf(UIHolder& view, int slot) {
    const Ref<gui::Sprite>& sprite = view.GetObj(slot)->GetComponent<gui::Image>()->GetSprite();
    return sprite ? sprite->name : std::string();
  }
};

TEST_F(GuildRaidPanels, TheChapterChestStaysUntilItsOwnTaskIsClaimedWhateverOtherTaskIs) {
  ScriptedServer server;
  PrototypeStorage::Instance().dict_server_config.Clear();  // Requests then go to the entry address.
  // Cleared on 2 May, a day after the player joined, so the chest is on offer.
  server.Answer({{"guild_chapter_info", R"([{"guild_id": 100001, "chapter": 1, "current_stage": 601003,
      "clear_time": "2024-05-02 10:00:00"}])"}});
  UIHolder& raid = OpenPanel(UIPanelType::GuildFn_CopyMain);
  StepFrames(10);
  ASSERT_TRUE(Shown(raid, Btn_ChapterAward));

  // Opens the preview and leaves it open, so the broadcasts below reach the raid while another
  // panel stands over it.
  Click(raid, 1);
  StepFrames(2);
  ASSERT_TRUE(UIHub::IsOpen(UIPanelType::GuildInfo_ChapterAwardPreview));
  // The day's tier claimed meanwhile is not the chapter's.
  BindReply({{"task_info", R"([{"character_id": 1, "task_id": 18002, "status": 18}])"}});
  // Binding rows alone is not what the raid is tested on: the broadcast tells the open panels that
  // a task was completed, and the chest is looked at again after it.
  UINotifyMgr::Broadcast(Events::ServerCompleteTask, 0);
  StepFrames(2);
  EXPECT_TRUE(Shown(raid, Btn_ChapterAward));
  // The tier's row stays and one for 7001, the chapter's own task, joins it. Since nothing else
  // differs from the step before, that row is what takes the chest away.
  BindReply({{"task_info", R"([{"character_id": 1, "task_id": 18002, "status": 18},
      {"character_id": 1, "task_id": 7001}])"}});
  UINotifyMgr::Broadcast(Events::ServerCompleteTask, 0);
  StepFrames(2);
  EXPECT_FALSE(Shown(raid, Btn_ChapterAward));
}

TEST_F(GuildRaidPanels, AChapterClearedBeforeThePlayerJoinedOffersNoChest) {
  ScriptedServer server;
  PrototypeStorage::Instance().dict_server_config.Clear();
  // The same chapter and stage as in the test above, but cleared on 30 April, the day before the
  // player joined; the date alone makes the difference.
  server.Answer({{"guild_chapter_info", R"([{"guild_id": 100001, "chapter": 1, "current_stage": 601003,
      "clear_time": "2024-04-30 10:00:00"}])"}});
  UIHolder& raid = OpenPanel(UIPanelType::GuildFn_CopyMain);
  StepFrames(10);
  EXPECT_FALSE(Shown(raid, Btn_ChapterAward));
}

// The chapters' window stands over the raid's, smaller than it: the raid's close and help hide while it stands, so
// that no second close peeks beside the chapters', and come back as it goes.
TEST_F(GuildRaidPanels, TheRaidWindowsCornerButtonsHideWhileTheChaptersStandOverIt) {
  ScriptedServer server;
  PrototypeStorage::Instance().dict_server_config.Clear();
  server.Answer({{"guild_chapter_info", R"([{"guild_id": 100001, "chapter": 1, "current_stage": 601001}])"}});
  UIHolder& raid = OpenPanel(UIPanelType::GuildFn_CopyMain);
  StepFrames(10);
  // Looks the button up by name at each call and counts a missing one as hidden. Visibility
  // through the parents matters here, as the buttons may be hidden along with something that holds
  // them.
  const auto shown = [&raid](const char* name) {
    const Handle<SceneObject> button = raid.Object().FindInTree(name);
    return button && button->ActiveInHierarchy();
  };
  // Proves that both names are found and visible at first; without it, a misspelt name would pass
  // the two checks for hidden buttons.
  ASSERT_TRUE(shown("Btn_Close") && shown("Btn_Tips"));
  UIHolder& chapters = OpenPanel(UIPanelType::GuildInfo_CopyChapter);
  StepFrames(10);
  EXPECT_FALSE(shown("Btn_Close"));
  EXPECT_FALSE(shown("Btn_Tips"));
  UIHub::CloseUI(chapters.insID);
  // Closing is given more frames than opening, so that the window is gone before the buttons are
  // expected back.
  StepFrames(60);
  EXPECT_TRUE(shown("Btn_Close"));
  EXPECT_TRUE(shown("Btn_Tips"));
}

TEST_F(GuildRaidPanels, ATierCellShowsAStarOnlyForAnIdEndingInOneToFourAndTwoRewardsAtMost) {
  // The j delimiter lets the awards end in a bracket and a quote without closing the raw string.
  // The first row has three awards for a cell that shows two.
  AddTableRows("task_config", R"j([{"id": 18001, "type": 18, "award": "(1,100)&(2,5)&(310001,3)"},
      {"id": 18004, "type": 18, "award": "(1,400)"}, {"id": 18000, "type": 18, "award": "(1,1)"},
      {"id": 18005, "type": 18, "award": "(1,1)"}, {"id": -3, "type": 18, "award": "(1,1)"}])j");
  // The last digit picks the star: 18001 gives N1 and 18004 gives N4, while 0 and 5 lie just
  // outside the range. The id -3 ends in a 3 when written, but its remainder by ten is -3 in C++,
  // and it gets no star.
  const std::pair<int, const char*> cases[] = {
      {18001, "UI_Icon_Star_N1"}, {18004, "UI_Icon_Star_N4"}, {18000, ""}, {18005, ""}, {-3, ""}};
  for (const auto& [id, star] : cases) {
    const Ref<UIBinder> cell = UIHub::LoadUI<UIBinder>(UIPanelType::ItemGuildDailyStageTaskAward);
    StepFrames(2);
    cell->OnStart(AnyValue(PrototypeStorage::Instance().dict_task_config.Get(id)));
    StepFrames(1);
    UIHolder& view = *cell->Holder();
    EXPECT_EQ(SpriteOf(view, Img_task_icon), star) << id;
    // The awards (1,100) and (2,5) fill the two places in order, and (310001,3) is not shown.
    if (id == 18001) {
      EXPECT_EQ(TextOf(view, Txt_award_1_num), "×100");
      EXPECT_EQ(TextOf(view, Txt_award_2_num), "×5");
    } else if (*star == '\0') {
      // Without a star the cell is left blank altogether: the award (1,1) is in the row, yet its
      // text stays empty.
      EXPECT_EQ(TextOf(view, Txt_award_1_num), "") << id;
    }
  }
}

TEST_F(GuildRaidPanels, ResetChaptersAreToldOneAfterAnotherAndOnce) {
  // Chapters 1 and 3 carry a reset and chapter 2 has none, so two notices are due and the second
  // must skip a chapter.
  BindReply({{"guild_chapter_info", R"([{"guild_id": 100001, "chapter": 1, "reset": 1},
      {"guild_id": 100001, "chapter": 2}, {"guild_id": 100001, "chapter": 3, "reset": 2}])"}});
  UIFeatureGuild::ShowChapterResetDialog();
  StepFrames(2);
  // Exactly one notice although two are due: the other waits until this one is confirmed.
  ASSERT_EQ(UIHub::GetHolders(UIPanelType::GuildInfo_ChapterResetTips).size(), 1u);
  UIHolder& first = *UIHub::GetHolders(UIPanelType::GuildInfo_ChapterResetTips).front();
  EXPECT_EQ(TextOf(first, Txt_NoticeDes), "The 1st chapter of the raid has been reset. Its stages start afresh.");
  Click(first, Comfirm_ChapterResetTips);
  StepFrames(2);
  ASSERT_EQ(UIHub::GetHolders(UIPanelType::GuildInfo_ChapterResetTips).size(), 1u);
  // Fetched again, because confirming has replaced the notice that first refers to.
  UIHolder& second = *UIHub::GetHolders(UIPanelType::GuildInfo_ChapterResetTips).front();
  EXPECT_NE(TextOf(second, Txt_NoticeDes).find("3rd chapter"), std::string::npos);
  Click(second, Comfirm_ChapterResetTips);
  StepFrames(2);
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::GuildInfo_ChapterResetTips));
  // The waiting list under this key goes with the last notice; one left behind would look like
  // notices still to be told.
  EXPECT_FALSE(TD::obj.Contains(kResetNoticeKey));
  // The reset rows are still bound, so this second call shows that a reset already told is not
  // told again.
  UIFeatureGuild::ShowChapterResetDialog();
  StepFrames(2);
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::GuildInfo_ChapterResetTips));
}

/// The stage detail's looks and refusals, before anything is sent: (guild's points or none, own points or none,
/// fights used, tickets) → percentage, the buttons' enabled looks, and what each button says.
TEST_F(GuildRaidPanels, TheStageDetailShowsTheGuildsProgressAndRefusesWhatCantBePlayed) {
  constexpr int Txt_Percentage = 14, Btn_Challenge_bg = 17, Btn_FarmBoss_bg = 18, Btn_Challenge_bg_disable = 19,
                Btn_FarmBoss_bg_disable = 20;
  constexpr int Challenge = 2, FarmBoss = 3;
  // Stands for no row at all, which is not the same as a row with 0 points: the stage then counts
  // as not yet opened.
  constexpr int kNone = -1;
  struct Case {
    int guildPoints, ownPoints, used, tickets;
    const char* percentage;
    bool challengeLooksOn, sweepLooksOn;
    const char *challengeSays, *sweepSays;
  };
  // Guild points are hundredths of a percent, so 3330 reads 33.3% and 10000 is cleared. Own points
  // of 100 meet the player's target and 40 do not. With two fights used and no ticket the buttons
  // still look enabled, and the refusal comes on the click. An empty challengeSays marks the cases
  // where the challenge is not refused.
  const Case cases[] = {
      {kNone, kNone, 0, 0, "0%", false, false, "hasn't opened", "hasn't opened"},
      {10000, 100, 0, 0, "100%", false, false, "has cleared", "has cleared"},
      {3330, 40, 0, 0, "33.3%", true, false, "", "Reach your own target"},
      {3330, 100, 2, 0, "33.3%", true, true, "No fights or sweep tickets", "No fights or sweep tickets"},
      {3330, 40, 2, 1, "33.3%", true, false, "", "Reach your own target"},
  };
  // Takes the text of the tip on the screen, or an empty one if there is none, and then clears the
  // tips so that the next click is judged by its own.
  const auto tip = [] {
    const auto tips = UIHub::GetHolders(UIPanelType::Tip_StrsChange);
    const std::string text = tips.empty() ? std::string() : TextOf(*tips.front(), 2);
    UIHub::CloseUI(UIPanelType::Tip_StrsChange);
    StepFrames(2);
    return text;
  };
  for (const Case& each : cases) {
    const std::string stage =
        each.guildPoints == kNone
            ? "[]"
            : FormatText(R"([{{"guild_id": 100001, "stage_id": 601001, "stage_prgress": {0}}}])", each.guildPoints);
    const std::string own = each.ownPoints == kNone ? "[]"
                                                    : FormatText(R"([{{"guild_id": 100001, "character_id": 1,
        "stage_id": 601001, "max_damage": 900, "stage_point": {0}}}])",
                                                                 each.ownPoints);
    BindReply(
        {{"guild_stage_info", stage},
         {"guild_member_stage_info", own},
         {"character_daily_info", FormatText(R"({{"id": 1, "guild_stage_count": {0}}})", each.used)},
         {"character_statistic_info", FormatText(R"({{"id": 1, "guild_farm_ticket_count": {0}}})", each.tickets)}});
    // The detail learns its stage from this key, so the row is put there before the panel opens.
    TD::obj.Set(kRaidStageKey, PrototypeStorage::Instance().dict_guild_stage_config.Get(601001));
    UIHolder& detail = OpenPanel(UIPanelType::GuildInfo_CopyMainStageDetail);
    const std::string name = each.percentage + std::string(" ") + ToText(each.used);
    EXPECT_EQ(TextOf(detail, Txt_Percentage), each.percentage) << name;
    // Looking enabled takes both halves: the enabled picture on and the disabled one off.
    EXPECT_EQ(Shown(detail, Btn_Challenge_bg) && !Shown(detail, Btn_Challenge_bg_disable), each.challengeLooksOn)
        << name;
    EXPECT_EQ(Shown(detail, Btn_FarmBoss_bg) && !Shown(detail, Btn_FarmBoss_bg_disable), each.sweepLooksOn) << name;
    // Skipped where no refusal is expected: the click would go through, and searching for an empty
    // text would succeed whatever the tip said.
    if (*each.challengeSays != '\0') {
      Click(detail, Challenge);
      StepFrames(2);
      EXPECT_NE(tip().find(each.challengeSays), std::string::npos) << name;
    }
    // Clicked in each case, as each of them has a reason to refuse the sweep.
    Click(detail, FarmBoss);
    StepFrames(2);
    EXPECT_NE(tip().find(each.sweepSays), std::string::npos) << name;
    UIHub::CloseUI(UIPanelType::GuildInfo_CopyMainStageDetail);
    StepFrames(2);
  }
  // While a challenge is under way neither button plays.
  TD::val.Set(kRaidChallengingKey, 1);
  // The last case's rows are still bound, and there the sweep asked for the player's own target.
  // Now the challenge under way is named instead, so that check comes first.
  UIHolder& detail = OpenPanel(UIPanelType::GuildInfo_CopyMainStageDetail);
  Click(detail, FarmBoss);
  StepFrames(2);
  EXPECT_NE(tip().find("already under way"), std::string::npos);
}

}  // namespace
}  // namespace tavu
