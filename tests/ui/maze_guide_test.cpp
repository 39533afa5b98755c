#include <gtest/gtest.h>

#include "engine/gui/rect_transform.h"
#include "engine/render/camera.h"
#include "game/character/character.h"
#include "game/modes/maze/game_mode_maze.h"
#include "game/modes/maze/maze_room.h"
#include "tests/support/data/stores.h"
#include "tests/support/game/modes.h"
#include "tests/support/ui/running_ui.h"
#include "ui/modules/guide/guide_views.h"
#include "ui/modules/guide/module_guide.h"

namespace tavu {
namespace {

constexpr int kFirstFloor = 801;

class MazeGuideTest : public ModeTest {
 protected:
  void SetUp() override {
    StartUi();
    Play();
    PrototypeStorage::Instance().dict_guide_config.Clear();
  }
};

TEST_F(MazeGuideTest, AStepOfTheLairPointsAtItsMonster) {
  AddTableRows("guide_config", R"([{"id": 1541, "group": 54, "index": 1, "panel_limit": "0", "hollow_size": "120x120",
                                   "content_position": "0;200", "content": "Touch the monster to fight it."}])");
  Module_Guide& guide = *Module_Guide::Instance();
  guide.RegistCondition4Guide();
  ASSERT_TRUE(Enter(GameModeType::MazeAdventure, kFirstFloor));
  GameModeMazeAdventure& maze = GameModeMazeAdventure::Instance();
  ASSERT_TRUE(StepUntil([&] { return maze.IsExploreRoom(); }, 20));
  maze.GotoRoom(5, static_cast<int>(MazeRoomDir::South));
  ASSERT_TRUE(StepUntil([&] { return maze.IsExploreRoom() && maze.RoomInfo() && maze.RoomInfo()->index == 5; }, 20));

  guide.StartGuide();
  ASSERT_TRUE(guide.isPlaying());
  StepFrames(2);
  const Ref<Character>& monster = maze.CurrentRoom()->Objects.front();
  const Vec3 screen = Camera::Main()->WorldToScreenPoint(monster->Position());
  const Vec2 hole = guide.Hollow()->arrow->ScreenCenter();
  EXPECT_NEAR(hole.x, screen.x, 2);
  EXPECT_NEAR(hole.y, screen.y + 40, 2);
}

}  // namespace
}  // namespace tavu
