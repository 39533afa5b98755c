/*
 * Checks what resetting a maze floor does to its rooms and to the offer of a challenge mode. The
 * fixture enters the first floor and counts offers. One test sends resets outright through
 * RealDoReset, the other goes through DoReset, which puts a dialog before the request.
 */
#include <gtest/gtest.h>

#include "data/data_storage.h"
#include "game/events.h"
#include "game/modes/maze/game_mode_maze.h"
#include "game/modes/mode_views.h"
#include "protocol/requests.h"
#include "shell/notify_mgr.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/modes.h"
#include "tests/support/ui/running_ui.h"
#include "ui/features/maze/maze_reset.h"
#include "ui/framework/ui_hub.h"

namespace tavu {
namespace {

constexpr int kFirstFloor = 801, kSecondFloor = 802;

/// The first floor of the maze, entered against the practice server.
class MazeFloorsTest : public ModeTest {
 protected:
  void SetUp() override {
    StartUi();
    Play(ReachTheMaze);
    PrototypeStorage::Instance().dict_guide_config.Clear();
    ASSERT_TRUE(Enter(GameModeType::MazeAdventure, kFirstFloor));
    ASSERT_TRUE(StepUntil([] { return GameModeMazeAdventure::Instance().IsExploreRoom(); }, 30));
    // Added once the floor is explored, so offers_ starts from zero whatever entering brought.
    ModeViews::Instance().OnShowMazeChallengeMode.Add(&listener_, [this] { ++offers_; });
  }

  static int Rooms() { return DataStorage::Instance().dict_maze_room_info.Count(); }

  struct Listener : Tracked {
  } listener_;
  int offers_ = 0;
};

TEST_F(MazeFloorsTest, ARefusedResetLeavesTheFloorWithItsRoomsAndOffersNoMode) {
  ASSERT_EQ(Rooms(), 12);
  // The way down is refused while the floor's guardian stands.
  UIFeaturePlunder::RealDoReset(0, kSecondFloor, UIFeaturePlunder::kFromSelectMaze);
  EXPECT_NE(AwaitReplies(), 0);
  ASSERT_TRUE(StepUntil([] { return Rooms() == 12; }, 10)) << "the floor is asked for again";
  // An offer could still come late, so time passes before the count is trusted to be zero.
  StepSeconds(3);
  EXPECT_EQ(offers_, 0);
  EXPECT_EQ(DataStorage::Instance().my_character_maze_info->current_maze, kFirstFloor);

  // A reset of the floor itself is free, and then offers the choice of mode.
  UIFeaturePlunder::RealDoReset(0, kFirstFloor, UIFeaturePlunder::kFromSelectMaze);
  EXPECT_EQ(AwaitReplies(), 0);
  ASSERT_TRUE(StepUntil([this] { return offers_ == 1; }, 10));
  EXPECT_EQ(Rooms(), 12);
}

TEST_F(MazeFloorsTest, AResetAsksFirstWhileAnEarnedChestWaitsAndCancelSendsNothing) {
  // This changes the server's record only; the MazeGetInfo request below brings it to the client
  // before DoReset is called.
  server_->Arrange([](server::Player me) { me.One<character_maze_info>().room_opened = 6; });
  Protocol_character::MazeGetInfo();
  ASSERT_EQ(AwaitReplies(), 0);
  int resets = 0;
  NotifyMgr::AddListener<int>(Events::ServerMazeRefresh, &listener_, [&](int) { ++resets; });
  UIFeaturePlunder::DoReset(0, kFirstFloor, UIFeaturePlunder::kFromSelectMaze);
  StepFrames(2);
  ASSERT_TRUE(UIHub::IsOpen(UIPanelType::CheckDialog_Notify));
  // Closing the dialog stands for cancelling. The second that follows gives a wrongly sent reset
  // time to reach the listener.
  UIHub::CloseUI(UIPanelType::CheckDialog_Notify);
  StepSeconds(1);
  EXPECT_EQ(resets, 0);
  EXPECT_EQ(Rooms(), 12);
}

}  // namespace
}  // namespace tavu
