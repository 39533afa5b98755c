/*
 * Runs the guide inside the maze's lair and checks where it points, in which order its lessons
 * come and what sets one off. Each test adds its own guide rows, registers the guide's conditions
 * and only then walks to the lair. Lessons are recorded as done straight in the client's storage,
 * which lets a test place the player anywhere in the sequence.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/data_storage.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/template.h"
#include "engine/render/camera.h"
#include "game/character/character.h"
#include "game/events.h"
#include "game/modes/maze/game_mode_maze.h"
#include "game/modes/maze/maze_room.h"
#include "shell/notify_mgr.h"
#include "tests/support/data/stores.h"
#include "tests/support/game/modes.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/ui_handler.h"
#include "ui/modules/guide/guide_views.h"
#include "ui/modules/guide/module_guide.h"

namespace tavu {
namespace {

constexpr int kFirstFloor = 801;

class MazeGuideTest : public ModeTest {
 protected:
  void SetUp() override {
    StartUi();
    Play(ReachTheMaze);
    // Empties the guide table so that the rows a test adds are the only lessons that can start.
    PrototypeStorage::Instance().dict_guide_config.Clear();
  }

  // Adds the record to the client's list alone; no request goes to the server.
  static void Complete(int group) {
    const Ref<guide_info> done = MakeRef<guide_info>();
    done->group = group;
    DataStorage::Instance().my_guide_info_arr.Add(done);
  }

  // Opens a bare 80-unit box in place of the real room card, enough for a guide row limited to
  // that panel. The template must be in the library before the panel is opened by its name.
  void OpenRoomCard() {
    gui::AddLibrary(
        R"(<Library><Template name="RoomCard"><Box panel="ItemMazeCurrent" size="80"/></Template></Library>)");
    standIns_.Put(UIPanelType::ItemMazeCurrent);
    OpenPanel(UIPanelType::ItemMazeCurrent, "RoomCard");
  }

  /// Walks to the lair, the easy monster room.
  [[nodiscard]] static bool EnterLair() {
    if (!Enter(GameModeType::MazeAdventure, kFirstFloor)) return false;
    GameModeMazeAdventure& maze = GameModeMazeAdventure::Instance();
    if (!StepUntil([&] { return maze.IsExploreRoom(); }, 20)) return false;
    maze.GotoRoom(5, static_cast<int>(MazeRoomDir::South));
    // RoomInfo is checked for null before its index is read, as the wait also runs while the hero
    // is between rooms.
    return StepUntil([&] { return maze.IsExploreRoom() && maze.RoomInfo() && maze.RoomInfo()->index == 5; }, 20);
  }
  StandInPanels standIns_;
};

TEST_F(MazeGuideTest, AStepOfTheLairPointsAtItsMonster) {
  AddTableRows("guide_config", R"([{"id": 1541, "group": 54, "index": 1, "panel_limit": "0", "hollow_size": "120x120",
                                   "content_position": "0;200", "content": "Touch the monster to fight it."}])");
  Module_Guide& guide = *Module_Guide::Instance();
  guide.RegistCondition4Guide();
  ASSERT_TRUE(EnterLair());
  GameModeMazeAdventure& maze = GameModeMazeAdventure::Instance();

  guide.StartGuide();
  ASSERT_TRUE(guide.isPlaying());
  StepFrames(2);
  const Ref<Character>& monster = maze.CurrentRoom()->Objects.front();
  const Vec3 screen = Camera::Main()->WorldToScreenPoint(monster->Position());
  const Vec2 hole = guide.Hollow()->arrow->ScreenCenter();
  EXPECT_NEAR(hole.x, screen.x, 2);
  // The hole sits 40 further along y than the monster's projected position, give or take 2. With
  // the monster at (300, 500), x may be 298 to 302 and y 538 to 542.
  EXPECT_NEAR(hole.y, screen.y + 40, 2);
}

TEST_F(MazeGuideTest, TheLairTeachesItsLessonsInTheirOwnOrder) {
  // Anywhere else the lowest group would come first.
  AddTableRows("guide_config", R"([
    {"id": 1601, "group": 16, "panel_limit": "1229", "complete": 0, "content_position": "0;0"},
    {"id": 1701, "group": 17, "panel_limit": "1229", "complete": 0, "content_position": "0;0"},
    {"id": 1541, "group": 54, "panel_limit": "1229", "complete": 0, "content_position": "0;0"},
    {"id": 1551, "group": 55, "panel_limit": "1229", "complete": 0, "content_position": "0;0"}])");
  Module_Guide& guide = *Module_Guide::Instance();
  guide.RegistCondition4Guide();
  ASSERT_TRUE(EnterLair());
  gui::AddLibrary(
      R"(<Library><Template name="RoomCard"><Box panel="ItemMazeCurrent" size="80"/></Template></Library>)");
  standIns_.Put(UIPanelType::ItemMazeCurrent);
  OpenPanel(UIPanelType::ItemMazeCurrent, "RoomCard");

  std::vector<int> taught;
  // Each round ends the lesson, records it and reports the panel as entered again, which makes the
  // guide pick the next one. Five rounds for four rows leave room for a repeated lesson to show up
  // in the list.
  for (int lesson = 0; lesson < 5 && guide.isPlaying(); ++lesson) {
    taught.push_back(guide.curGroupId());
    EXPECT_TRUE(guide.GoNext());
    Complete(taught.back());
    guide.CheckEnterPanel(UIPanelType::ItemMazeCurrent);
  }
  // By number alone the order would be 16, 17, 54, 55.
  EXPECT_THAT(taught, testing::ElementsAre(54, 16, 55, 17));
}

TEST_F(MazeGuideTest, TheLairsBattleLessonLeadsToItsMapLessonOnceRecorded) {
  AddTableRows("guide_config", R"([{"id": 1551, "group": 55, "panel_limit": "1229", "complete": 0,
                                   "trigger_event": "Guide_MazeRoom_Map", "content_position": "0;0"}])");
  Module_Guide& guide = *Module_Guide::Instance();
  guide.RegistCondition4Guide();
  ASSERT_TRUE(EnterLair());
  // With 54 and 16 done, 55 is next in the lair's order.
  for (const int group : {54, 16}) Complete(group);
  OpenRoomCard();
  // The row names a trigger_event, so opening the card does not start it, unlike the rows of the
  // test above.
  EXPECT_FALSE(guide.isPlaying());

  guide.LastCompleteGroupId = 16;
  // A result other than 0 must leave the guide idle; the same event with 0 starts group 55.
  NotifyMgr::Broadcast(Events::ServerGuideComplete, 1);
  EXPECT_FALSE(guide.isPlaying());
  NotifyMgr::Broadcast(Events::ServerGuideComplete, 0);
  EXPECT_EQ(guide.curGroupId(), 55);
}

}  // namespace
}  // namespace tavu
