#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_storage.h"
#include "data/temp_data.h"
#include "game/modes/maze/game_mode_maze.h"
#include "game/modes/maze/maze_types.h"
#include "game/rules/maze/seek_path.h"
#include "shell/notify_mgr.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/modes.h"
#include "tests/support/ui/running_ui.h"
#include "ui/events.h"
#include "ui/framework/cell_park.h"
#include "ui/framework/ui_holder.h"
#include "ui/framework/ui_hub.h"

namespace tavu {
namespace {

constexpr int kFirstFloor = 801;
constexpr int kCamp = 2;
constexpr int kLair = 5;
constexpr int kClick = 1;
constexpr char kWays[] = "StartMove_MazeMap";
constexpr char kGoto[] = "GotoRoom_InCloseMazeMap";

/// The maze map over the first floor, against the practice server, with the hero in the lair north of the camp.
class MazeMapTest : public ModeTest {
 protected:
  void SetUp() override {
    StartUi();
    Play(ReachTheMaze);
    PrototypeStorage::Instance().dict_guide_config.Clear();
    ASSERT_TRUE(Enter(GameModeType::MazeAdventure, kFirstFloor));
    ASSERT_TRUE(GoTo(kLair));
    OpenPanel(UIPanelType::Map_PlunderMain);
    ASSERT_TRUE(StepUntil([] { return UIHub::GetHolders(UIPanelType::ItemMazeRoom).size() == 12; }, 5));
  }

  [[nodiscard]] static bool GoTo(int room) {
    GameModeMazeAdventure& maze = GameModeMazeAdventure::Instance();
    if (!maze.RoomInfo() || maze.RoomInfo()->index != room) maze.GotoRoom(room, static_cast<int>(MazeRoomDir::South));
    return StepUntil([&] { return maze.IsExploreRoom() && maze.RoomInfo() && maze.RoomInfo()->index == room; }, 20);
  }

  static int Current() { return DataStorage::Instance().my_character_maze_info->current_index; }

  /// The map's cell of a room: 3 wide and 4 high, top row first.
  static UIHolder& Cell(int room) {
    const std::vector<Handle<UIHolder>> cells = UIHub::GetHolders(UIPanelType::ItemMazeRoom);
    const int row = (room - 1) / 3, column = (room - 1) % 3;
    return *cells.at((3 - row) * 3 + column);
  }
};

// A map opened again refills the cells that the last one left, and they look as new ones given the same rooms.
TEST_F(MazeMapTest, ACellOfAClosedMapComesBackLookingAsANewOne) {
  const auto looks = [] {
    std::vector<std::vector<std::string>> cells;
    for (const Handle<UIHolder>& cell : UIHub::GetHolders(UIPanelType::ItemMazeRoom)) {
      cells.push_back(LooksOf(cell->Object()));
    }
    return cells;
  };
  const auto reopen = [] {
    UIHub::CloseUI(UIPanelType::Map_PlunderMain);
    StepFrames(3);
    OpenPanel(UIPanelType::Map_PlunderMain);
    return StepUntil([] { return UIHub::GetHolders(UIPanelType::ItemMazeRoom).size() == 12; }, 5);
  };
  const std::vector<std::vector<std::string>> before = looks();
  UIHub::CloseUI(UIPanelType::Map_PlunderMain);
  StepFrames(3);
  EXPECT_EQ(CellPark::Count(), 12);
  // The hero moves on while the map is closed: its ring is on another cell.
  ASSERT_TRUE(GoTo(kCamp));
  OpenPanel(UIPanelType::Map_PlunderMain);
  ASSERT_TRUE(StepUntil([] { return UIHub::GetHolders(UIPanelType::ItemMazeRoom).size() == 12; }, 5));
  EXPECT_EQ(CellPark::Count(), 0);
  const std::vector<std::vector<std::string>> refilled = looks();
  EXPECT_NE(refilled, before);

  ASSERT_TRUE(reopen());
  EXPECT_EQ(looks(), refilled);
  UIHub::CloseUI(UIPanelType::Map_PlunderMain);
  StepFrames(3);
  CellPark::Clear();
  StepFrames(1);
  OpenPanel(UIPanelType::Map_PlunderMain);
  ASSERT_TRUE(StepUntil([] { return UIHub::GetHolders(UIPanelType::ItemMazeRoom).size() == 12; }, 5));
  EXPECT_EQ(looks(), refilled) << "new cells";
}

TEST_F(MazeMapTest, ATapWalksToAnOpenedRoomAndClosingTheMapEntersIt) {
  // A closed room is refused on the spot, and sends nothing.
  Click(Cell(4), kClick);
  StepFrames(3);
  EXPECT_FALSE(TD::obj.Contains(kGoto));

  Click(Cell(kCamp), kClick);
  const std::pair<int, int> entered{kCamp, static_cast<int>(MazeRoomDir::North)};
  using Entered = std::pair<int, int>;
  EXPECT_EQ(TD::obj.Value<Entered>(kGoto), entered);
  // A second tap while the first move is under way is ignored.
  TD::obj.Remove(kGoto);
  Click(Cell(kCamp), kClick);
  EXPECT_FALSE(TD::obj.Contains(kGoto));
  TD::obj.Set(kGoto, entered);
  ASSERT_TRUE(StepUntil([] { return Current() == kCamp; }, 10));
  // The marker arrives, and the walk is over.
  ASSERT_TRUE(StepUntil([] { return !TD::obj.Contains(kWays); }, 2));

  // A tap on the room the hero is in closes the map, which hands the room to the maze.
  Click(Cell(kCamp), kClick);
  StepFrames(2);
  EXPECT_TRUE(UIHub::GetHolders(UIPanelType::Map_PlunderMain).empty());
  EXPECT_FALSE(TD::obj.Contains(kGoto));
  GameModeMazeAdventure& maze = GameModeMazeAdventure::Instance();
  EXPECT_TRUE(
      StepUntil([&] { return maze.IsExploreRoom() && maze.RoomInfo() && maze.RoomInfo()->index == kCamp; }, 20));
}

TEST_F(MazeMapTest, ARefusedMoveFreesTheMapAndSendsTheMazeNowhere) {
  // As a tap leaves them while its request is out.
  TD::obj.Set(kWays, std::vector<UIFeatureSeekPath::MapGrid>(2));
  TD::obj.Set(kGoto, std::pair{kCamp, 1});
  NotifyMgr::Broadcast(Events::ServerMazeRoomOpen, 0);
  EXPECT_TRUE(TD::obj.Contains(kWays) && TD::obj.Contains(kGoto));
  NotifyMgr::Broadcast(Events::ServerMazeRoomOpen, 1);
  EXPECT_FALSE(TD::obj.Contains(kWays) || TD::obj.Contains(kGoto));

  // The map takes taps again, and closing it leaves the hero where he is.
  Click(Cell(kCamp), kClick);
  EXPECT_TRUE(TD::obj.Contains(kGoto));
  ASSERT_TRUE(StepUntil([] { return Current() == kCamp; }, 10));
}

TEST_F(MazeMapTest, AStoredWalkWithNoStepEndsAtOnceAndLeavesTheMapFree) {
  TD::obj.Set(kWays, std::vector<UIFeatureSeekPath::MapGrid>(1));
  NotifyMgr::Broadcast(Events::StorageMyCharacterMazeInfo);
  StepFrames(2);
  EXPECT_FALSE(TD::obj.Contains(kWays));
  Click(Cell(kCamp), kClick);
  EXPECT_TRUE(TD::obj.Contains(kGoto));
}

}  // namespace
}  // namespace tavu
