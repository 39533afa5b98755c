#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "data/data_storage.h"
#include "data/temp_data.h"
#include "game/character/player.h"
#include "game/events.h"
#include "game/modes/battle_manager.h"
#include "game/modes/maze/game_mode_maze.h"
#include "game/player/player_manager.h"
#include "shell/game_manager.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/characters.h"
#include "tests/support/game/modes.h"
#include "tests/support/ui/running_ui.h"
#include "ui/events.h"
#include "ui/features/battle/main/battle_main.h"
#include "ui/framework/ui_holder.h"
#include "ui/framework/ui_hub.h"
#include "ui/framework/ui_notify_mgr.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

constexpr int kFirstFloor = 801;
constexpr int kCamp = 2;
constexpr int kGambleHall = 1;
constexpr int kLair = 5;
constexpr int kDen = 8;
constexpr int kGuardian = 11;

/// The battle panel in the maze, against the practice server.
class BattleMazeMenuTest : public ModeTest {
 protected:
  void SetUp() override {
    StartUi();
    Play(ReachTheMaze);
    PrototypeStorage::Instance().dict_guide_config.Clear();
    OpenPanel(UIPanelType::BattleMain);
  }

  [[nodiscard]] static bool GoTo(int room) {
    GameModeMazeAdventure& maze = GameModeMazeAdventure::Instance();
    if (!maze.RoomInfo() || maze.RoomInfo()->index != room) maze.GotoRoom(room, static_cast<int>(MazeRoomDir::South));
    return StepUntil([&] { return maze.IsExploreRoom() && maze.RoomInfo() && maze.RoomInfo()->index == room; }, 20);
  }

  static void Complete(int group) {
    const Ref<guide_info> done = MakeRef<guide_info>();
    done->group = group;
    DataStorage::Instance().my_guide_info_arr.Add(done);
  }
};

TEST_F(BattleMazeMenuTest, EachRoomStartsTheLessonThatIsDueThere) {
  // One lesson for each room's event, shown on the room marker of the small map.
  AddTableRows("guide_config", R"([
    {"id": 5301, "group": 53, "panel_limit": "1229", "trigger_event": "Guide_MazeRoom_EnterDoor", "content_position": "0;0"},
    {"id": 5401, "group": 54, "panel_limit": "1229", "trigger_event": "Guide_MazeRoom_Battle", "content_position": "0;0"},
    {"id": 5501, "group": 55, "panel_limit": "1229", "trigger_event": "Guide_MazeRoom_Map", "content_position": "0;0"},
    {"id": 2901, "group": 29, "panel_limit": "1229", "trigger_event": "Guide_MazeROOM_GAMBLE1", "content_position": "0;0"},
    {"id": 3101, "group": 31, "panel_limit": "1229", "trigger_event": "Guide_OpenMazeRoom_Rob", "content_position": "0;0"}])");
  Module_Guide& guide = *Module_Guide::Instance();
  guide.RegistCondition4Guide();
  // The camp's first lesson and the map's first are behind the player.
  for (const int group : {14, 16}) Complete(group);
  ASSERT_TRUE(Enter(GameModeType::MazeAdventure, kFirstFloor));
  const auto battle = UIHub::GetFirstBinder<UIBinderBattleMain>(UIPanelType::BattleMain);
  ASSERT_TRUE(battle);

  struct Case {
    int room;
    int battle;
    int taught;  // 0 for none
  };
  // A lesson once learnt isn't taught again; the lair teaches its fight, and its map once fought; the den has its
  // raid already, so it teaches nothing.
  for (const Case& c : {Case{kCamp, 0, 53}, Case{kGambleHall, 0, 29}, Case{kCamp, 0, 0}, Case{kLair, 0, 54},
                        Case{kLair, 1, 55}, Case{kDen, 0, 0}}) {
    ASSERT_TRUE(GoTo(c.room)) << c.room;
    if (guide.isPlaying()) guide.ForcePass();
    DataStorage::Instance().my_character_maze_info->pvp_mode = 1;
    DataStorage::Instance().dict_maze_room_info.Get(c.room)->battle = c.battle;
    battle->StartMazeGuide();
    EXPECT_EQ(guide.isPlaying() ? guide.curGroupId() : 0, c.taught) << c.room << " " << c.battle;
    if (c.taught != 0) {
      guide.ForcePass();
      Complete(c.taught);
    }
  }
}

TEST_F(BattleMazeMenuTest, ALessonThatStartsOnEntryBeginsInARoomWithNothingElseToTeach) {
  // Lessons with no event of their own: they begin as the room's marker is entered.
  AddTableRows("guide_config", R"([
    {"id": 5401, "group": 54, "panel_limit": "1229", "content_position": "0;0"},
    {"id": 2901, "group": 29, "panel_limit": "1229", "content_position": "0;0"}])");
  Module_Guide& guide = *Module_Guide::Instance();
  guide.RegistCondition4Guide();
  for (const int group : {14, 16, 53, 55}) Complete(group);
  ASSERT_TRUE(Enter(GameModeType::MazeAdventure, kFirstFloor));
  const auto battle = UIHub::GetFirstBinder<UIBinderBattleMain>(UIPanelType::BattleMain);
  // A gamble hall already looted and a lair already fought have no event to fire, yet are entered.
  for (const auto& [room, group] : {std::pair{kGambleHall, 29}, {kLair, 54}}) {
    // The lair is reached through the camp.
    ASSERT_TRUE(room != kLair || GoTo(kCamp));
    if (guide.isPlaying()) guide.ForcePass();
    ASSERT_TRUE(GoTo(room)) << room;
    if (guide.isPlaying()) guide.ForcePass();
    const Ref<maze_room_info> info = DataStorage::Instance().dict_maze_room_info.Get(room);
    info->battle = 1;
    info->looted = 1;
    battle->StartMazeGuide();
    EXPECT_EQ(guide.isPlaying() ? guide.curGroupId() : 0, group) << room;
    if (guide.isPlaying()) guide.ForcePass();
  }
}

TEST_F(BattleMazeMenuTest, APanelOpenedInTheMazeLaysOutNoCampaignMenu) {
  ASSERT_TRUE(Enter(GameModeType::MazeAdventure, kFirstFloor));
  UIHub::CloseUI(UIPanelType::BattleMain);
  StepFrames(2);
  const UIHolder& view = OpenPanel(UIPanelType::BattleMain);
  constexpr int kSinglePlayMenu = 50;
  EXPECT_FALSE(view.GetObj(kSinglePlayMenu)->ActiveSelf());
}

TEST_F(BattleMazeMenuTest, APanelOpenedInTheMazeOfAGameThatStartsOnTheGroundLeadsBackToIt) {
  ASSERT_TRUE(Enter(GameModeType::MazeAdventure, kFirstFloor));
  ASSERT_TRUE(GoTo(kCamp));
  UIHub::CloseUI(UIPanelType::BattleMain);
  StepFrames(2);
  OpenPanel(UIPanelType::BattleMain);
  EXPECT_FALSE(PlayerManager::Instance()->InMaze);
  EXPECT_TRUE(AwaitCampaign());
}

TEST_F(BattleMazeMenuTest, OnTheAlternateSkinThePanelAsksAgainForTheMazesRooms) {
  DataStorage& store = DataStorage::Instance();
  store.my_version_info->client_control = 1;
  const Ref<maze_room_info> stale = MakeRef<maze_room_info>();
  stale->index = 999;
  store.dict_maze_room_info.Set(stale->index, stale);
  UIHub::CloseUI(UIPanelType::BattleMain);
  StepFrames(2);
  OpenPanel(UIPanelType::BattleMain);
  EXPECT_FALSE(store.dict_maze_room_info.Get(999));
  // The reply fills the store again with the server's rooms alone.
  EXPECT_TRUE(StepUntil([&] { return store.dict_maze_room_info.Count() > 0; }, 20));
  EXPECT_FALSE(store.dict_maze_room_info.Get(999));
}

TEST_F(BattleMazeMenuTest, ARoomObjectWhosePanelIsMissingSaysSo) {
  UIHudText_ValsChangeTip::Instance().isEnable = true;
  ASSERT_TRUE(Enter(GameModeType::MazeAdventure, kFirstFloor));
  ASSERT_TRUE(GoTo(kCamp));
  const auto battle = UIHub::GetFirstBinder<UIBinderBattleMain>(UIPanelType::BattleMain);
  DataStorage::Instance().my_character_maze_info->pvp_mode = 0;
  // A raid made in peace.
  for (const int type : {2}) {
    UIHub::CloseUI(UIPanelType::Tip_StrsChange);
    StepFrames(2);
    UINotifyMgr::Broadcast(Events::GameInteractMazeObject, type);
    EXPECT_TRUE(UIHub::IsOpen(UIPanelType::Tip_StrsChange)) << type;
    EXPECT_EQ(TD::val.Get<int>("ObjectType_InMazeRoom"), type);
  }
  // A chest and a gamble open their panels.
  for (const auto& [type, panel] :
       {std::pair{14, UIPanelType::MazeNormalChest}, {5, UIPanelType::MazeGameble1}, {55, UIPanelType::MazeCampShop}}) {
    UINotifyMgr::Broadcast(Events::GameInteractMazeObject, type);
    StepFrames(2);
    EXPECT_TRUE(UIHub::IsOpen(panel)) << type;
    UIHub::CloseUI(panel);
  }
  // The stair down opens the floor's resources on the way down, whatever the menu's button asked for before.
  TD::val.Set("MazeResourceMode", 1);
  UINotifyMgr::Broadcast(Events::GameInteractMazeObject, 57);
  EXPECT_TRUE(UIHub::IsOpen(UIPanelType::MazaResources));
  EXPECT_FALSE(TD::val.Contains("MazeResourceMode"));
}

TEST_F(BattleMazeMenuTest, ARoomFightHasItsOwnSpeedAndAWinShowsTheRoomsLootButNotTheGuardians) {
  ASSERT_TRUE(Enter(GameModeType::MazeAdventure, kFirstFloor));
  const auto battle = UIHub::GetFirstBinder<UIBinderBattleMain>(UIPanelType::BattleMain);
  GameModeMazeAdventure& maze = GameModeMazeAdventure::Instance();
  for (const auto& [room, monster, award] :
       {std::tuple{kLair, 8001, true}, {kDen, 0, false}, {kGuardian, 8005, false}}) {
    ASSERT_TRUE(GoTo(room)) << room;
    if (monster == 0) continue;
    maze.ResetTeams();
    maze.SetTeamMonster(1, 0, monster, 1);
    maze.SetTeamCharacter(0, 0, PlayerManager::LocalPlayer()->UID);
    maze.FightMonster();
    UINotifyMgr::Broadcast(Events::ShowSkillMenuInBattleMain);
    ASSERT_TRUE(StepUntil([] { return BattleManager::Instance().IsFighting; }, 10));
    // Doubled for this fight, and remembered for the next; the result puts the game back to its own pace.
    battle->AddMazeFightSpeed();
    EXPECT_EQ(GameManager::GameSpeed(), 2);
    for (const CharacterSlot& slot : maze.Teams()[1]) Hit(*slot.Chara, 1e9f);
    ASSERT_TRUE(StepUntil([] { return !BattleManager::Instance().IsFighting; }, 10));
    EXPECT_EQ(GameManager::GameSpeed(), 1);
    EXPECT_EQ(UIHub::IsOpen(UIPanelType::AwardNormal), award) << room;
    UIHub::CloseUI(UIPanelType::AwardNormal);
    ASSERT_TRUE(StepUntil([&] { return maze.IsExploreRoom(); }, 20));
    battle->InitMazeSpeed();
    EXPECT_EQ(GameManager::GameSpeed(), 2);
    battle->AddMazeFightSpeed();
  }
}

// The stage card is tapped to look at its stage, and its Floors, a row under the stage's name, is tapped over a
// finger's room larger than it is drawn: that room stays within its own row, and the name above takes its own taps.
TEST_F(BattleMazeMenuTest, TheStageCardsNameAndItsFloorsEachTakeTheTapsOnWhatTheyDraw) {
  ASSERT_TRUE(Enter(GameModeType::MazeAdventure, kFirstFloor));
  // The day's sign-in greets the player over the battle; the card stands again once it has faded out.
  UIHub::CloseUI(UIPanelType::SevenDaySign);
  Handle<SceneObject> floors, card;
  const auto shown = [&] {
    for (const Handle<UIHolder>& holder : UIHub::GetHolders(UIPanelType::ItemStageInfo)) {
      const Handle<SceneObject> jump = holder->Object().FindInTree("Btn_MazeJump");
      if (jump && jump->ActiveInHierarchy()) floors = jump, card = holder->Object().FindInTree("Btn_Level");
    }
    return floors && card;
  };
  ASSERT_TRUE(StepUntil(shown, 10));
  const Handle<SceneObject> name = floors->Parent()->Parent()->Children().front();
  EXPECT_EQ(TapTakers(*floors, {floors, card}), std::vector<int>(5, 0));
  EXPECT_EQ(TapTakers(*name, {floors, card}), std::vector<int>(5, 1));
}

}  // namespace
}  // namespace tavu
