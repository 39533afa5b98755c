#include <gtest/gtest.h>

#include "data/data_storage.h"
#include "data/temp_data.h"
#include "engine/gui/image.h"
#include "game/modes/maze/game_mode_maze.h"
#include "game/modes/maze/maze_types.h"
#include "shell/notify_mgr.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/modes.h"
#include "tests/support/ui/running_ui.h"
#include "ui/events.h"
#include "ui/features/maze/open_chest.h"
#include "ui/features/maze/select_maze.h"
#include "ui/framework/ui_holder.h"
#include "ui/framework/ui_hub.h"

namespace tavu {
namespace {

constexpr int kFirstFloor = 801, kHandGameRoom = 1;
constexpr int kHandGame = 5;
constexpr int kFirstStake = 2, kCloth = 8;
constexpr int kToBuffShop = 8, kToTraps = 4, kToMazeRules = 4;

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

// A maze window opened over another that it covers whole dims the room no further, where the two dimmings left it
// near black: the blessing shop over its altar, a floor's loot over the floors, the trap pick over the defence, a
// raid's details over the records and the maze's rules over the help camp.
TEST_F(MazeRoomsTest, AWindowThatCoversTheMazeWindowUnderItWholeDimsTheRoomOnce) {
  const auto alpha = [](UIPanelType type) {
    const std::vector<Handle<UIHolder>> views = UIHub::GetHolders(type);
    const Handle<UIHolder> background = views.empty() ? nullptr : UIHub::GetHolder(views.front()->dialogBg);
    return background ? background->Object().GetComponent<gui::Image>()->GetColor().a : -1.0f;
  };
  // Opened by a button of the window under it, or else straight, as a floor's loot is from its floor's cell.
  const struct {
    UIPanelType under, over;
    int event;
  } cases[] = {{UIPanelType::MazeBuff, UIPanelType::MazeBuffShop, kToBuffShop},
               {UIPanelType::SelectMaze, UIPanelType::MazeLootDetail, 0},
               {UIPanelType::DefensiveSetting, UIPanelType::Medicinal, kToTraps},
               {UIPanelType::PlunderRecord, UIPanelType::PlunderRecordDetail, 0},
               {UIPanelType::MazeCampHelp, UIPanelType::Rule, kToMazeRules}};
  for (const auto& [under, over, event] : cases) {
    const Handle<SceneObject> lower = UIHub::LoadUI(under);
    ASSERT_TRUE(lower) << EnumName(under);
    AwaitReplies();
    StepSeconds(1);
    if (over == UIPanelType::MazeLootDetail) TD::val.Set(kLootDetailFloorKey, 1);
    if (event) {
      Click(*lower->GetComponent<UIHolder>(), event);
    } else {
      UIHub::LoadUI(over);
    }
    AwaitReplies();
    StepSeconds(1);
    EXPECT_GT(alpha(under), 0) << EnumName(over);
    EXPECT_EQ(alpha(over), 0) << EnumName(over);
    UIHub::CloseUI(over);
    UIHub::CloseUI(under);
    StepSeconds(1);
  }
}

}  // namespace
}  // namespace tavu
