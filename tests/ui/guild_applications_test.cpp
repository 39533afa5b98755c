#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "data/data_storage.h"
#include "game/rules/guild/guild_rules.h"
#include "protocol/requests.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

enum PanelEvent { Decline = 3, Accept = 4, SelectAll = 5 };
enum CellEvent { Tick = 1 };

std::vector<Handle<UIHolder>> ShownCells() {
  std::vector<Handle<UIHolder>> cells = UIHub::GetHolders(UIPanelType::ItemCharaGuildApplyInfo);
  std::erase_if(cells, [](const Handle<UIHolder>& cell) { return !cell->Object().ActiveInHierarchy(); });
  std::ranges::sort(cells, {}, [](const Handle<UIHolder>& cell) { return cell->curIdxInList; });
  return cells;
}

// Once the last of three applications is declined the list shows two, and keeps its third cell hidden with the
// declined one: ticking all ticks the two shown, and accepting takes both in.
TEST(GuildApplications, TickingAllAfterAnAnswerTicksOnlyTheApplicationsShown) {
  EnteredPlayer game;
  game.Arrange([](server::Player me) {
    me.SetLevel(15);
    me.Give(2, 1000);
  });
  Protocol_guild::GuildCreate("Lamplighters", "");
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_gm::GMAskGuildApplication(3);
  ASSERT_EQ(AwaitReplies(), 0);
  StartUi();
  UIHolder& panel = OpenPanel(UIPanelType::GuildLeader_ApplyMember);
  ASSERT_EQ(AwaitReplies(), 0);
  StepFrames(3);
  ASSERT_EQ(ShownCells().size(), 3u);

  Click(*ShownCells().back(), Tick);
  Click(panel, Decline);
  ASSERT_EQ(AwaitReplies(), 0);
  ASSERT_EQ(AwaitReplies(), 0);  // the applications asked for again
  StepFrames(3);
  ASSERT_EQ(ShownCells().size(), 2u);
  ASSERT_EQ(UIHub::GetHolders(UIPanelType::ItemCharaGuildApplyInfo).size(), 3u) << "the list keeps its third cell";

  Click(panel, SelectAll);
  EXPECT_EQ(UIFeatureGuild::cacheCurSelectApplyMember.size(), 2u);
  Click(panel, Accept);
  EXPECT_EQ(AwaitReplies(), 0);
  StepFrames(3);
  EXPECT_EQ(DataStorage::Instance().my_guild_info->member_num, 3);
  EXPECT_TRUE(DataStorage::Instance().my_guild_received_application_info_arr.empty());
}

}  // namespace
}  // namespace tavu
