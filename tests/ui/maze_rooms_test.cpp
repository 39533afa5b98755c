#include <gtest/gtest.h>

#include "data/data_storage.h"
#include "game/modes/maze/game_mode_maze.h"
#include "game/modes/maze/maze_types.h"
#include "shell/notify_mgr.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/modes.h"
#include "tests/support/ui/running_ui.h"
#include "ui/events.h"
#include "ui/features/maze/open_chest.h"
#include "ui/framework/ui_holder.h"
#include "ui/framework/ui_hub.h"

namespace tavu {
namespace {

constexpr int kFirstFloor = 801, kHandGameRoom = 1;
constexpr int kHandGame = 5;
constexpr int kFirstStake = 2, kCloth = 8;

/// The hero in the first floor's hand-game room, with gold to stake.
class MazeRoomsTest : public ModeTest {
 protected:
  void SetUp() override {
    StartUi();
    Play([](server::Player me) {
      ReachTheMaze(me);
      me.Give(1, 5000);
    });
    PrototypeStorage::Instance().dict_guide_config.Clear();
    ASSERT_TRUE(Enter(GameModeType::MazeAdventure, kFirstFloor));
    GameModeMazeAdventure& maze = GameModeMazeAdventure::Instance();
    maze.GotoRoom(kHandGameRoom, static_cast<int>(MazeRoomDir::South));
    ASSERT_TRUE(StepUntil([&] { return maze.IsExploreRoom() && maze.RoomInfo() && maze.RoomInfo()->index == 1; }, 20));
  }
};

TEST_F(MazeRoomsTest, AGambleWhosePanelClosesStillShowsItsResultAndClearsTheRoom) {
  UIFeaturePlunder::OpenChest(kHandGame);
  StepFrames(2);
  const std::vector<Handle<UIHolder>> games = UIHub::GetHolders(UIPanelType::MazeGameble1);
  ASSERT_EQ(games.size(), 1u);
  Click(*games.front(), kFirstStake);
  Click(*games.front(), kCloth);
  // Closed while the reply is on its way: the server settles the gamble all the same.
  UIHub::CloseUI(UIPanelType::MazeGameble1);
  EXPECT_EQ(AwaitReplies(), 0);
  StepSeconds(2);
  EXPECT_FALSE(UIHub::IsOpen(UIPanelType::MazeResult));
  StepSeconds(2);
  EXPECT_TRUE(UIHub::IsOpen(UIPanelType::MazeResult));
  EXPECT_EQ(DataStorage::Instance().dict_maze_room_info.Get(kHandGameRoom)->battle, 1);
}

}  // namespace
}  // namespace tavu
