/*
 * Plays a maze floor against the test server: walking by touch, room fights, plunder raids, the
 * count of moves and the ways out. The fixture logs in and counts the room fights that the server
 * accepted; its helpers enter the floor, touch a point in the world, walk through a door and start
 * a fight. A room is entered by touching its door and waiting until the server's floor record
 * names the new room and the mode is exploring again. A fight needs its teams reset and filled
 * before it starts, and the room is free again only when the mode has left its fighting state.
 * Later tests check the layout of rooms, their objects and the recovery from failed answers.
 */
#include <set>

#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "engine/animation/animator.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "game/actors/actor_manager.h"
#include "game/actors/effects/effect_manager.h"
#include "game/actors/navigation_agent.h"
#include "game/ai/ai_base.h"
#include "game/character/character.h"
#include "game/character/entity_level.h"
#include "game/character/player.h"
#include "game/events.h"
#include "game/modes/battle_manager.h"
#include "game/modes/game_root.h"
#include "game/modes/maze/game_mode_maze.h"
#include "game/modes/maze/maze_game.h"
#include "game/modes/maze/maze_room.h"
#include "game/modes/mode_switch.h"
#include "game/modes/mode_views.h"
#include "game/modes/stages/spawners.h"
#include "game/player/pets/pet.h"
#include "game/player/player_manager.h"
#include "game/rules/maze/plunder_rules.h"
#include "game/rules/maze/plunder_squads.h"
#include "net/http_manager.h"
#include "protocol/requests.h"
#include "shell/level_loader.h"
#include "shell/notify_mgr.h"
#include "shell/time_manager.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/game/characters.h"
#include "tests/support/game/modes.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

constexpr int kFirstFloor = 801;
// Rooms are numbered from 1 in rows of three, from south to north, so a step north adds 3 and a
// step east adds 1: 2, 5, 8 and 11 lie in one column, and 3 is beside 2.
constexpr int kCamp = 2;
/// North of the camp, an easy monster room.
constexpr int kLair = 5;
/// East of the camp, another.
constexpr int kEastLair = 3;
/// North of that, the plunder room.
constexpr int kDen = 8;
/// And at the top, the floor's guardian.
constexpr int kGuardian = 11;

GameModeMazeAdventure& Maze() { return GameModeMazeAdventure::Instance(); }
// Looked up on every call because a reply may put a new record in the store. The record must
// exist, so this is for use after the floor has been entered.
const character_maze_info& Floor() { return *DataStorage::Instance().my_character_maze_info; }
Ref<maze_room_info> Room(int index) { return DataStorage::Instance().dict_maze_room_info.Get(index); }

// Side 0 is the hero's and side 1 the enemy's. The dead are skipped, so a second call on a fallen
// side does nothing.
void KillSide(int team) {
  for (const CharacterSlot& slot : Maze().Teams()[team]) {
    if (!slot.Chara->IsDead()) Hit(*slot.Chara, 1e9f);
  }
}

class MazeTest : public ModeTest {
 protected:
  void SetUp() override {
    Play(ReachTheMaze);
    // Only accepted reports are counted; one that the server refuses or that fails on the way
    // leaves the count alone.
    NotifyMgr::AddListener<int>(Events::ServerMazeRoomEndBattle, &listener_, [this](int code) {
      if (code == 0) ++reports_;
    });
  }

  [[nodiscard]] static bool EnterMaze() { return Enter(GameModeType::MazeAdventure, kFirstFloor) && AwaitExploring(); }
  [[nodiscard]] static bool AwaitExploring() {
    // Checks that the maze is the running mode first, since its instance can be asked whatever
    // mode is running.
    return StepUntil([] { return GameRoot::CurrentGameMode() == &Maze() && Maze().IsExploreRoom(); }, 30);
  }

  /// A real touch on the screen over that point of the world.
  static void Touch(Vec3 world) {
    const Vec3 screen = Camera::Main()->WorldToScreenPoint(world);
    input::PressTouch(0, {screen.x, screen.y});
    // The press is held for two frames and the release gets two of its own, so the game sees them
    // as separate steps of one touch.
    StepFrames(2);
    input::ReleaseTouch(0, {screen.x, screen.y});
    StepFrames(2);
  }
  // The touch only starts the walk. It has succeeded once the floor record names the room expected
  // and the room can be explored, so a walk into any other room times out.
  [[nodiscard]] static bool WalkThrough(MazeRoomDir door, int toRoom) {
    Touch(Maze().RoomConfig()->Portal(door)->GetTransform().Position());
    return StepUntil([&] { return Floor().current_index == toRoom && Maze().IsExploreRoom(); }, 30);
  }

  /// As the monster panel does.
  static void FightTheRoom() {
    GameModeMazeAdventure& maze = Maze();
    maze.ResetTeams();
    const auto& monsters = maze.CurrentRoom()->Objects;
    // A room that has been won has no monster left, so this helper needs an unlooted one.
    ASSERT_FALSE(monsters.empty());
    // The size of the team is the next free place, so the two monsters take places 0 and 1.
    for (const int id : {8001, 8002}) maze.SetTeamMonster(1, static_cast<int>(maze.Teams()[1].size()), id, 1);
    maze.SetTeamCharacter(0, 0, Hero().UID);
    maze.FightMonster();
    // The fight has begun when this returns, so a blow struck afterwards counts in it.
    ASSERT_TRUE(StepUntil([] { return BattleManager::Instance().IsFighting; }, 10));
  }
  /// The den's raider, searched out in prey mode.
  Ref<rob_target_info> SearchTheDen() {
    server_->Arrange([](server::Player me) { me.One<character_maze_info>().pvp_mode = 1; });
    Protocol_character::RobSearch(kDen);
    // An EXPECT and not an ASSERT, because an ASSERT can't leave a function that returns a value.
    // If the search fails, the caller finds out by testing the returned row.
    EXPECT_EQ(AwaitReplies(), 0);
    return DataStorage::Instance().my_rob_target_info_arr.Find(&rob_target_info::maze_room_id, kDen);
  }
  [[nodiscard]] static bool AwaitRoomAgain() {
    // The animator's flag is checked as well, since a raid keeps it set between its rounds.
    return StepUntil([] { return !Maze().animator()->GetBool("IsFighting") && Maze().IsExploreRoom(); }, 30);
  }

  int reports_ = 0;

  // The owner under which the tests register their listeners, and by which they can remove them
  // again.
  struct Listener : Tracked {
  } listener_;
};

TEST_F(MazeTest, AFloorIsWalkedByTouchThroughItsDoorsIntoARoomFight) {
  ASSERT_TRUE(EnterMaze());
  EXPECT_EQ(Floor().current_index, kCamp);
  EXPECT_TRUE(PlayerManager::Instance()->InMaze);
  // The camp is in the southern row, so there is no room behind this door.
  EXPECT_FALSE(Maze().IsDoorAccessible(static_cast<int>(MazeRoomDir::South)));
  EXPECT_TRUE(Maze().IsDoorAccessible(static_cast<int>(MazeRoomDir::North)));
  EXPECT_EQ(Maze().CurrentRoom()->ObjectIds.size(), 3u);

  const int moves = Floor().maze_move;
  ASSERT_TRUE(WalkThrough(MazeRoomDir::North, kLair));
  // Opening a closed room costs one move.
  EXPECT_EQ(Floor().maze_move, moves - 1);
  // Named from the new room's side: the hero left by the north door and so came in by the south
  // one.
  EXPECT_EQ(Floor().current_enter, static_cast<int>(MazeRoomDir::South));
  EXPECT_TRUE(Room(kLair)->open);
  // The monster alone: its loot is won with the fight, not picked up beside it.
  EXPECT_EQ(Maze().CurrentRoom()->ObjectIds.size(), 1u);

  // The hero beats the lair unaided.
  FightTheRoom();
  EXPECT_EQ(Hero().ActorAlignment(), Alignment::Player);
  // Nobody is killed by the test here, so the limit has to leave time for a real fight.
  ASSERT_TRUE(StepUntil([this] { return reports_ == 1; }, 90));
  ASSERT_TRUE(AwaitRoomAgain());
  EXPECT_FALSE(Hero().IsDead());
  EXPECT_TRUE(Room(kLair)->looted);
  EXPECT_TRUE(Maze().CurrentRoom()->ObjectIds.empty());

  // Back through the door that was come in by costs nothing, since the camp is open.
  ASSERT_TRUE(WalkThrough(MazeRoomDir::South, kCamp));
  // Still only the one move spent on the way north.
  EXPECT_EQ(Floor().maze_move, moves - 1);
}

// The raider's card shows the power of a new character of its class and the player's level, its own stats, not a share
// of the player's: for raiders of each class, at levels far apart.
TEST_F(MazeTest, TheRaidersCardShowsThePowerOfItsStats) {
  // The den lies two rooms north of the camp, and each walk starts where the last one ended, so
  // the chain stops at the first that fails.
  ASSERT_TRUE(EnterMaze() && WalkThrough(MazeRoomDir::North, kLair) && WalkThrough(MazeRoomDir::North, kDen));
  std::set<int> careers;
  // Level 0 stands for the level that the player already has; only the other two are set on the
  // server.
  for (const int level : {0, 47, 100}) {
    if (level > 0) {
      server_->Arrange([level](server::Player me) {
        me.SetLevel(level);
        // Without the old raid the next search has to come up with a new raider, made for the new
        // level.
        me.Rows<rob_target_info>().Clear();
      });
    }
    const Ref<rob_target_info> raid = SearchTheDen();
    ASSERT_TRUE(raid);
    // The search gives only the raid; the raider's own record reaches the store with this reply.
    Protocol_character::GetCharacterDetail(raid->target_id);
    ASSERT_EQ(AwaitReplies(), 0);
    const Ref<character_info> raider = DataStorage::Instance().dict_character_info.Get(raid->target_id);
    ASSERT_TRUE(raider);
    EXPECT_EQ(raider->level, DataStorage::Instance().my_character_info->level);
    EXPECT_EQ(raider->battle_power, ReckonedPower(raider->id)) << raider->name << " of class " << raider->career;
    careers.insert(raider->career);
  }
  // Three searches and three classes: no class came up twice.
  EXPECT_EQ(careers.size(), 3u);
}

// Each round goes through the same steps: fill both teams, tell the server, fight, and wait for
// its answer to the result.
TEST_F(MazeTest, APlunderRaidIsThreeRoundsEachReportedOnce) {
  int rounds = 0;
  NotifyMgr::AddListener<int>(Events::ServerRobEndBattle, &listener_, [&](int code) { rounds += code == 0; });
  ASSERT_TRUE(EnterMaze() && WalkThrough(MazeRoomDir::North, kLair) && WalkThrough(MazeRoomDir::North, kDen));
  const Ref<rob_target_info> raid = SearchTheDen();
  ASSERT_TRUE(raid);
  Protocol_character::GetCharacterDetail(raid->target_id);
  ASSERT_EQ(AwaitReplies(), 0);
  // The hero fights once a raid, so two more pets fight the later rounds.
  server_->Arrange([](server::Player me) { me.Give("(500302,100)&(500303,100)"); });
  // The pieces just given are combined into pets 302 and 303, which fight rounds two and three.
  for (const int pieces : {500302, 500303}) {
    Protocol_character::PetCombine(pieces);
    ASSERT_EQ(AwaitReplies(), 0);
  }

  // One fighter for each round, the first entry for round one. Zero stands for the hero, as it
  // does for the raider among his own units.
  const std::vector<int> squads = {0, 302, 303};
  for (int round = 1; round <= MazeGameRob::kLastRound; ++round) {
    GameModeMazeAdventure& maze = Maze();
    maze.ResetTeams();
    int place = 0;
    // Called with the number of rounds already over, so the front entry is the squad of the round
    // about to start.
    const std::vector<UIFeaturePlunder::RoundInfo> left = UIFeaturePlunder::GetRoundInfo(*raid, round - 1);
    for (const auto& unit : left.front().idandlevelandstarlst) {
      // A unit with id 0 is the raider himself; any other is one of his pets, with its own level,
      // stars and awakening. Places count from 1 here because `place` is raised before use.
      const CharacterSlot slot =
          unit.id == 0 ? maze.SetTeamCharacter(1, ++place, raid->target_id)
                       : maze.SetTeamPet(1, ++place, raid->target_id, unit.id, unit.level, unit.star, unit.awaken);
      ASSERT_TRUE(slot.Chara) << round;
    }
    const int unit = squads[round - 1];
    if (unit == 0) {
      maze.SetTeamCharacter(0, 1, Hero().UID);
    } else {
      maze.SetTeamPet(0, 1, DataStorage::Instance().my_pet_info_arr.Find(&pet_info::pet_id, unit));
    }
    // The server must have accepted the round before it is fought, or its result would belong to
    // no round.
    Protocol_character::RobStartBattle(raid->id, round, std::to_string(unit));
    ASSERT_EQ(AwaitReplies(), 0) << round;
    maze.Fight(raid->id, round, true);
    ASSERT_TRUE(StepUntil([] { return BattleManager::Instance().IsFighting; }, 10)) << round;
    EXPECT_TRUE(maze.IsPVP());
    KillSide(1);
    // A blow after the round is decided reports nothing more.
    if (round == MazeGameRob::kLastRound) KillSide(0);
    // Waits for the end of the round and for the server's answer, as the one may come before the
    // other.
    ASSERT_TRUE(StepUntil([&] { return maze.CurrentRoom()->CurrentGame->Ended() && rounds == round; }, 10));
    // Time for a second report to arrive, if one had been sent.
    StepSeconds(3);
    EXPECT_EQ(rounds, round);
    // The raid holds the room between its rounds.
    EXPECT_EQ(maze.animator()->GetBool("IsFighting"), round < MazeGameRob::kLastRound);
  }
  ASSERT_TRUE(AwaitRoomAgain());
  EXPECT_TRUE(Room(kDen)->battle);
  // Raids report through an event of their own, so the count of room fights stays at zero.
  EXPECT_EQ(reports_, 0);
}

TEST_F(MazeTest, AClosedRoomNeedsAMoveCountedAsTheServerCountsThem) {
  int refusals = 0;
  NotifyMgr::AddListener(Events::GameMazeNotEnoughStamina, &listener_, [&] { ++refusals; });
  ASSERT_TRUE(EnterMaze());
  // Kept for the way back from the doorway later in the test.
  const Vec3 start = Hero().Position();
  character_maze_info& floor = *DataStorage::Instance().my_character_maze_info;
  // Changed in the client's store and not through the server, so it is the client's own count that
  // refuses the door. No moves, no time towards the next and a count taken just now leave nothing
  // to spend.
  floor.maze_move = 0;
  floor.maze_move_left_time = 0;
  floor.maze_move_sync_time = TimeManager::Now().ToString();
  Touch(Maze().RoomConfig()->PortalN->GetTransform().Position());
  ASSERT_TRUE(StepUntil([&] { return refusals == 1; }, 20));
  EXPECT_EQ(Floor().current_index, kCamp);
  // A refusal must give control back, or the hero could not be moved again.
  EXPECT_TRUE(Maze().CanControl);

  // A day and an hour ago counts as all of that time. The hero has walked on into the doorway, where a touch on the
  // door would land on the hero, so it steps back first.
  floor.maze_move_sync_time = TimeManager::Now().AddHours(-25).ToString();
  Touch(start);
  StepSeconds(2);
  // If only the part of the time beyond whole days were counted, 25 hours would pass for one.
  ASSERT_TRUE(WalkThrough(MazeRoomDir::North, kLair));
  EXPECT_EQ(refusals, 1);

  // The server's count just left one move and nothing towards the next, and the game clock reads a little before
  // it: the move is still held, as the menu shows.
  character_maze_info& counted = *DataStorage::Instance().my_character_maze_info;
  counted.maze_move = 1;
  counted.maze_move_left_time = 0;
  // A minute ahead of the game clock, so the time gone by is negative and must not take away the
  // move that is held.
  counted.maze_move_sync_time = TimeManager::Now().AddMinutes(1).ToString();
  EXPECT_EQ(UIFeaturePlunder::GetMazeMoves()->shown, 1);
  ASSERT_TRUE(WalkThrough(MazeRoomDir::North, kDen));
  EXPECT_EQ(refusals, 1);
}

TEST_F(MazeTest, MovesComeBackUpToTheBaseAndThoseBeyondItAreKept) {
  ASSERT_TRUE(EnterMaze());
  const int base = PrototypeStorage::Instance().s_maze_setting->maze_move_base;
  EXPECT_EQ(Floor().maze_move, base);
  // Sets the server's record as though it had last been counted ten hours ago, so the next step
  // through a door has that much time to make up for.
  const auto hold = [this](int moves) {
    server_->Arrange([moves](server::Player me) {
      character_maze_info& floor = me.One<character_maze_info>();
      floor.maze_move = moves;
      floor.maze_move_left_time = 0;
      floor.maze_move_sync_time = TimeManager::Now().AddHours(-10).ToString();
    });
  };
  // Bought moves beyond the base stay through a count; spent ones come back, but only up to the base.
  hold(base + 50);
  ASSERT_TRUE(WalkThrough(MazeRoomDir::North, kLair));
  // 50 above the base less the one spent is 49: the ten hours neither add to the surplus nor cut
  // it back to the base.
  EXPECT_EQ(Floor().maze_move, base + 49);
  hold(3);
  ASSERT_TRUE(WalkThrough(MazeRoomDir::North, kDen));
  // From 3 the moves come back to the base and stop there, and the step through the door takes
  // one.
  EXPECT_EQ(Floor().maze_move, base - 1);
}

TEST_F(MazeTest, TouchesWalkTheFloorAndUseAnObjectOnceInHalfASecond) {
  std::vector<int> touched;
  NotifyMgr::AddListener<int>(Events::GameInteractMazeObject, &listener_, [&](int type) { touched.push_back(type); });
  ASSERT_TRUE(EnterMaze());
  StepSeconds(1);
  Touch({3, 0, -4});
  StepSeconds(3);
  EXPECT_LT(Distance(Hero().Position(), Vec3(3, 0, -4)), 1) << Hero().Position().x << " " << Hero().Position().z;
  // Walking over open floor uses no object.
  EXPECT_TRUE(touched.empty());

  // The altar in the middle of the camp: walked to, then used on arrival, within reach of it.
  const Vec3 altar = Maze().RoomConfig()->GetPosition(0)->GetTransform().Position();
  const Ref<Character> altarObject = Maze().CurrentRoom()->Objects.front();
  // The distance at which the hero may use an object: both radii and one metre more.
  const float reach = altarObject->Radius() + Hero().Radius() + 1;
  float usedFrom = -1;
  // Measures at the moment of use, as the hero could have moved on by the time the test looks.
  NotifyMgr::AddListener<int>(Events::GameInteractMazeObject, &listener_,
                              [&](int) { usedFrom = Distance(Hero().Position(), altarObject->Position()); });
  // Aims one metre above the foot of the altar, so that the touch meets its body and not the
  // floor.
  Touch(altar + Vec3(0, 1, 0));
  ASSERT_TRUE(StepUntil([&] { return touched.size() == 1; }, 10));
  EXPECT_LE(usedFrom, reach);
  // Right beside it, a touch uses it at once, and a second one within half a second does nothing.
  StepSeconds(1);
  // Ends the walk that is still under way, which could otherwise carry the hero off from the place
  // set next.
  Hero().AINaviAgent()->Stop(nullptr, false);
  Hero().SetPosition(altar + Vec3(0, 0, -1.5f));
  Touch(altar + Vec3(0, 1, 0));
  // No waiting in between: the few frames of the touch itself are enough when the hero is within
  // reach.
  EXPECT_EQ(touched.size(), 2u);
  Touch(altar + Vec3(0, 1, 0));
  StepSeconds(1);
  // Still two entries after three touches, so the last one was dropped and not merely put off.
  EXPECT_EQ(touched, (std::vector{53, 53}));
}

TEST_F(MazeTest, AMonsterTooSmallToReachFromTwoMetresIsWalkedNearerAndUsed) {
  std::vector<int> touched;
  NotifyMgr::AddListener<int>(Events::GameInteractMazeObject, &listener_, [&](int type) { touched.push_back(type); });
  ASSERT_TRUE(EnterMaze() && WalkThrough(MazeRoomDir::North, kLair));
  StepSeconds(1);
  const Ref<Character> monster = Maze().CurrentRoom()->Objects.front();
  // The test means something only while this holds: a hero who stopped two metres away would be
  // out of reach of the monster.
  ASSERT_LT(monster->Radius() + Hero().Radius() + 1, 2);
  Touch(monster->Position() + Vec3(0, 1, 0));
  ASSERT_TRUE(StepUntil([&] { return !touched.empty(); }, 10));
  EXPECT_EQ(touched, (std::vector{51}));
}

TEST_F(MazeTest, TheGuardianFallsAndItsStairIsReachedByTouch) {
  std::vector<int> touched;
  NotifyMgr::AddListener<int>(Events::GameInteractMazeObject, &listener_, [&](int type) { touched.push_back(type); });
  ASSERT_TRUE(EnterMaze() && WalkThrough(MazeRoomDir::North, kLair) && WalkThrough(MazeRoomDir::North, kDen) &&
              WalkThrough(MazeRoomDir::North, kGuardian));
  // The guardian's room is in the top row, so nothing lies further north.
  EXPECT_FALSE(Maze().IsDoorAccessible(static_cast<int>(MazeRoomDir::North)));
  EXPECT_TRUE(Maze().RoomConfig()->BossRoomGroup->ActiveSelf());
  GameModeMazeAdventure& maze = Maze();
  maze.ResetTeams();
  maze.SetTeamMonster(1, 0, 8005, 5);
  maze.SetTeamCharacter(0, 0, Hero().UID);
  maze.FightMonster();
  ASSERT_TRUE(StepUntil([] { return BattleManager::Instance().IsFighting; }, 10));
  KillSide(1);
  ASSERT_TRUE(AwaitRoomAgain());
  EXPECT_EQ(reports_, 1);
  // The way down depends on this flag, so it has to be set in the floor's record and not only
  // shown in the room.
  EXPECT_EQ(Floor().boss_clear, 1);

  // Only the stair is left; a touch walks the hero there and uses it.
  ASSERT_EQ(maze.CurrentRoom()->Objects.size(), 1u);
  const Ref<Character> stair = maze.CurrentRoom()->Objects.front();
  StepSeconds(1);
  float usedFrom = -1;
  NotifyMgr::AddListener<int>(Events::GameInteractMazeObject, &listener_,
                              [&](int) { usedFrom = Distance(Hero().Position(), stair->Position()); });
  Touch(stair->Position() + Vec3(0, 1, 0));
  ASSERT_TRUE(StepUntil([&] { return !touched.empty(); }, 20));
  // The same reach as for the altar: the stair is used on arrival and not from afar.
  EXPECT_LE(usedFrom, stair->Radius() + Hero().Radius() + 1);
  EXPECT_EQ(touched, std::vector{static_cast<int>(ENUM_MAZE_OBJECT_TYPE_ROOM_BOSS_DOOR)});
}

TEST_F(MazeTest, ARaiderWhoseRecordComesLateStandsOnlyInTheRoomThatAskedForHim) {
  ASSERT_TRUE(EnterMaze() && WalkThrough(MazeRoomDir::North, kLair) && WalkThrough(MazeRoomDir::North, kDen));
  GameModeMazeAdventure& maze = Maze();
  const Ref<rob_target_info> raid = SearchTheDen();
  ASSERT_TRUE(raid);
  // Counts the raider's figures among the props. The den already has one from the search, so the
  // test compares with a count taken before.
  const auto standing = [&] {
    return std::ranges::count_if(ActorManager::Instance().Propses(),
                                 [&](const Ref<Character>& each) { return each && each->UID == raid->target_id; });
  };
  maze_object_config row;
  row.type = ENUM_MAZE_OBJECT_TYPE_ROOM_ROB;
  row.model = 601;
  // Asked for again, he comes once his record does.
  DataStorage::Instance().dict_character_info.Remove(raid->target_id);
  const auto before = standing();
  // Nothing can be made yet because the record is missing; the call asks for it, and the figure
  // appears with the reply.
  EXPECT_FALSE(maze.CreateMazeObject(row, *Room(kDen)));
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(standing(), before + 1);

  // The room moves on before the record arrives: he stays out of the next one.
  DataStorage::Instance().dict_character_info.Remove(raid->target_id);
  EXPECT_FALSE(maze.CreateMazeObject(row, *Room(kDen)));
  // Replaces the room while the request is still on its way, so the reply finds another room than
  // the one that asked.
  maze.SetCurrentRoom(MazeRoom::CreateRoom(Room(kLair)));
  ASSERT_EQ(AwaitReplies(), 0);
  // The same number as after the first request: the late record added nobody.
  EXPECT_EQ(standing(), before + 1);
}

TEST_F(MazeTest, TeamsTakeBuiltPetsAndCopiesOfTheHero) {
  ASSERT_TRUE(EnterMaze() && WalkThrough(MazeRoomDir::North, kLair));
  GameModeMazeAdventure& maze = Maze();
  // The lair's monster is marked as even with the hero's maze level.
  ASSERT_EQ(maze.CurrentRoom()->EffectIds.size(), 1u);
  const auto& effects = EffectManager::Instance().Effects();
  // The room keeps only the ids of its effects, so the effect itself is found among all those of
  // the manager.
  const auto marker = std::ranges::find(effects, maze.CurrentRoom()->EffectIds[0], &EffectInstance::Id);
  ASSERT_NE(marker, effects.end());
  EXPECT_EQ((*marker)->Name, "Fx_MazeLevelEven");

  maze.ResetTeams();
  // A hero's copy, and pets of someone whose pets the store doesn't know.
  constexpr int kNobody = 12345;
  const CharacterSlot copy = maze.SetTeamCharacter(1, 0, Hero().UID);
  ASSERT_TRUE(copy.Chara);
  // The copy is made from the hero's UID but must be another object, or a blow in the fight would
  // land on the hero himself.
  EXPECT_NE(copy.Chara.Get(), &Hero());
  // Level 7, star level 6 and awakening 7 are given directly, as the store has no pets for this
  // owner. Awakening 7 makes one big star.
  const Ref<FightPet> starred = maze.SetTeamPet(1, 1, kNobody, 301, 7, 6, 7).Chara.As<FightPet>();
  ASSERT_TRUE(starred);
  EXPECT_EQ(starred->Level().Level(), 7);
  EXPECT_EQ(std::tuple(starred->StarLevel, starred->AwakeLevel, starred->AwakeBigStar()), std::tuple(6, 7, 1));
  const auto row = PrototypeStorage::Instance().dict_pet_star_upgrade_config.Get(6);
  EXPECT_EQ(std::tuple(starred->StarBig, starred->StarSmall), std::tuple(row->big_star, row->small_star));
  // There is no config row for star level 9999, so the pet is made with star level 0 and still
  // takes its place.
  const Ref<FightPet> plain = maze.SetTeamPet(1, 2, kNobody, 302, 3, 9999, 2).Chara.As<FightPet>();
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->StarLevel, 0);
  EXPECT_EQ(maze.Teams()[1].size(), 3u);
  maze.RemoveCharacterSlot(1, copy);
  EXPECT_EQ(maze.Teams()[1].size(), 2u);
}

TEST_F(MazeTest, AResetFloorOffersPlunderUnlessItsLootWasShown) {
  ASSERT_TRUE(EnterMaze());
  int offers = 0;
  ModeViews::Instance().OnShowMazeChallengeMode.Add(&listener_, [&] { ++offers; });
  // Stands for a reset whose loot was shown to the player. It counts for one reset: the first
  // broadcast uses it up, so the second makes the offer.
  TD::val.Set("maze_refresh_had_items", true);
  NotifyMgr::Broadcast(Events::ServerMazeRefresh, 0);
  StepSeconds(3);
  EXPECT_EQ(offers, 0);
  EXPECT_FALSE(TD::val.Get<bool>("maze_refresh_had_items"));
  NotifyMgr::Broadcast(Events::ServerMazeRefresh, 0);
  StepSeconds(1);
  // The offer comes with a delay, more than one second and at most three after the reset.
  EXPECT_EQ(offers, 0);
  StepSeconds(2);
  EXPECT_EQ(offers, 1);

  // The way down opens only once the floor's guardian has fallen.
  Protocol_character::MazeRefresh(0, kFirstFloor + 1);
  // The guardian still stands, so the server refuses the next floor and the current one stays.
  EXPECT_NE(AwaitReplies(), 0);
  EXPECT_EQ(Floor().current_maze, kFirstFloor);
}

TEST_F(MazeTest, RoomsAreNumberedInRowsAndOnlyInnerDoorsOpen) {
  ASSERT_TRUE(EnterMaze());
  GameModeMazeAdventure& maze = Maze();
  EXPECT_EQ(maze.MazeWidth(), 3);
  EXPECT_EQ(maze.MazeHeight(), 4);
  // With three rooms to a row, index 12 is 11 counted from zero: 11 % 3 gives column 2 and 11 / 3
  // gives row 3. GetRoomIndex has to lead back to the same number.
  for (const auto [index, x, y] : {std::tuple{1, 0, 0}, {3, 2, 0}, {4, 0, 1}, {12, 2, 3}}) {
    EXPECT_EQ(maze.GetRoomX(index), x) << index;
    EXPECT_EQ(maze.GetRoomY(index), y) << index;
    EXPECT_EQ(maze.GetRoomIndex(x, y), index);
  }
  using enum MazeRoomDir;
  // Each pair is tried both ways. Center and None have no other side and are their own opposites.
  for (const auto [dir, opposite] : {std::pair{South, North}, {West, East}, {Center, Center}, {None, None}}) {
    EXPECT_EQ(GameModeMazeAdventure::GetOppositeDir(static_cast<int>(dir)), static_cast<int>(opposite));
    EXPECT_EQ(GameModeMazeAdventure::GetOppositeDir(static_cast<int>(opposite)), static_cast<int>(dir));
  }
  // The camp is in the middle of the south row.
  const Handle<MazeRoomConfig> layout = maze.RoomConfig();
  EXPECT_FALSE(layout->PortalS->ActiveSelf());
  EXPECT_TRUE(layout->DoorSCloseGroup->ActiveSelf());
  for (const MazeRoomDir open : {North, West, East}) EXPECT_TRUE(layout->Portal(open)->ActiveSelf());
  // The centre is no door and leads nowhere else, so it always counts as accessible here.
  EXPECT_TRUE(maze.IsDoorAccessible(static_cast<int>(Center)));
}

TEST_F(MazeTest, TheRoomLayoutPicksItsStylesAndPlacesRound) {
  ASSERT_TRUE(EnterMaze());
  MazeRoomConfig& layout = *Maze().RoomConfig();
  ASSERT_EQ(layout.RoomProps.size(), 5u);
  // Styles beyond the five there are start again from the first: 5 shows piece 0 and 6 shows piece
  // 1. Exactly one piece is on after each call.
  for (const auto [style, shown] : {std::pair{0, 0}, {1, 1}, {4, 4}, {6, 1}, {5, 0}}) {
    layout.SetRoomStyle(style);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(layout.RoomProps[i]->ActiveSelf(), i == shown) << style;
  }
  // Places run round in the same way, so an index past the end still finds one.
  EXPECT_EQ(layout.GetPosition(11), layout.Positions[3]);
  // Center has no door to close, so the call must leave the others alone; the open north door
  // shows it.
  layout.SetDoorStyle(MazeRoomDir::Center, false);
  EXPECT_TRUE(layout.DoorNOpenGroup->ActiveSelf());
  // Switching the stage off hides every piece, whatever index comes with it.
  layout.ActiveCenterStage(false, 2);
  for (const auto& piece : layout.CenterStages) EXPECT_FALSE(piece->ActiveSelf());
}

TEST_F(MazeTest, RoomObjectsFollowTheirChapterTheLootAndTheBoss) {
  ASSERT_TRUE(EnterMaze());
  GameModeMazeAdventure& maze = Maze();
  character_maze_info& floor = *DataStorage::Instance().my_character_maze_info;
  // A copy, so that marking it as looted below does not change the room in the store.
  maze_room_info room = *Room(kLair);
  // Tries to make one object of the given type and tells whether the room took it. A chapter of 0
  // leaves the object free of any chapter.
  const auto made = [&](int type, int chapter = 0) {
    maze_object_config row;
    row.type = type;
    row.chapter = chapter;
    row.model = 601;
    return static_cast<bool>(maze.CreateMazeObject(row, room));
  };
  // Chapter 3 is not the one of this floor; chapter 1 is.
  EXPECT_FALSE(made(54, 3));
  EXPECT_TRUE(made(54, 1));
  EXPECT_TRUE(made(51));
  room.looted = 1;
  EXPECT_TRUE(made(54) && made(55) && made(0));
  // A looted room keeps out the types that were its fight or its loot.
  EXPECT_FALSE(made(51) || made(14) || made(20));
  room.looted = 0;
  floor.boss_clear = 0;
  EXPECT_FALSE(made(57));
  floor.boss_clear = 1;
  // Type 57 needs the guardian's fall, so changing that flag alone turns the answer round.
  EXPECT_TRUE(made(57));
  EXPECT_FALSE(made(56));
}

TEST_F(MazeTest, FightersStandInRowsAndWhatIsLeftOfThemIsReported) {
  ASSERT_TRUE(EnterMaze() && WalkThrough(MazeRoomDir::North, kLair));
  GameModeMazeAdventure& maze = Maze();
  maze.ResetTeams();
  for (int i = 0; i < 4; ++i) maze.SetTeamMonster(1, i, 8001 + i % 2, 1);
  maze.SetTeamCharacter(0, 0, Hero().UID);
  // No such character is known, so the slot comes back empty and the four monsters remain the
  // whole team.
  EXPECT_FALSE(maze.SetTeamCharacter(1, 0, 12345).Chara);
  maze.FightMonster();
  ASSERT_TRUE(StepUntil([] { return BattleManager::Instance().IsFighting; }, 10));
  // Fighters leave their places as soon as the fight runs, so it is held while they are measured.
  maze.GamePause();
  const auto at = [&](int team, int slot) { return maze.Teams()[team][slot].Chara->Position(); };
  const Vec3 own = MonsterSpawnerManager::Instance().GetSpawner(1)->GetTransform().Position();
  const Vec3 other = MonsterSpawnerManager::Instance().GetSpawner(2)->GetTransform().Position();
  EXPECT_NEAR(at(0, 0).x, own.x, 1e-3);
  EXPECT_NEAR(at(0, 0).z, own.z + 3, 1e-3);
  for (int i = 0; i < 3; ++i) {
    // Three to a row and 3.5 apart, the middle one level with the spawner: places 0, 1 and 2 stand
    // at -3.5, 0 and 3.5.
    EXPECT_NEAR(at(1, i).x, other.x + 3.5f * static_cast<float>(i - 1), 1e-3) << i;
    EXPECT_NEAR(at(1, i).z, other.z - 3, 1e-3) << i;
  }
  // The fourth starts a second row, three metres behind the first and in its middle.
  EXPECT_NEAR(at(1, 3).x, other.x, 1e-3);
  EXPECT_NEAR(at(1, 3).z, other.z, 1e-3);

  Character& hurt = *maze.Teams()[1][1].Chara;
  // Takes three quarters of what it has, which leaves 0.25 in the text.
  Hit(hurt, CurrentHealth(hurt) * 0.75f);
  Hit(*maze.Teams()[1][2].Chara, 1e9f);
  const std::string left = TeamLeftText(maze.Teams()[1]);
  // One group for each fighter in the order of the places, the fallen one included as 0.00. The
  // pattern also accepts 0.24, since rounding may put the quarter just below 0.25.
  EXPECT_THAT(left, testing::MatchesRegex(R"(\(0,1\.00\)\(0,0\.2[45]\)\(0,0\.00\)\(0,1\.00\))")) << left;
  maze.GameResume();
}

struct Ending {
  const char* name;
  // A std::function, so that a row can hold any callable.
  std::function<void()> end;
  bool looted;
};

class MazeEndings : public MazeTest, public testing::WithParamInterface<Ending> {};

// A second visit after each ending shows that leaving for the campaign and coming back leaves no
// fight behind.
TEST_P(MazeEndings, EachEndingIsReportedOnceAndTheCampaignFollowsTwice) {
  for (int visit = 0; visit < 2; ++visit) {
    ASSERT_TRUE(EnterMaze()) << visit;
    // A won lair has nothing left to fight, so the second visit goes on to the other one, east of the camp.
    const int lair = Room(kLair)->looted ? kEastLair : kLair;
    if (lair == kEastLair) {
      // The floor keeps its current room between visits. After a win the hero stands in the
      // northern lair again and has to go back to the camp first; after a loss he is already in
      // front of his fight.
      if (Floor().current_index != kCamp) ASSERT_TRUE(WalkThrough(MazeRoomDir::South, kCamp));
      ASSERT_TRUE(WalkThrough(MazeRoomDir::East, kEastLair));
    } else if (Floor().current_index != kLair) {
      ASSERT_TRUE(WalkThrough(MazeRoomDir::North, kLair));
    }
    // Set back for each visit, so that the check below stands for one fight.
    reports_ = 0;
    FightTheRoom();
    GetParam().end();
    // Blows after the result change nothing.
    KillSide(0);
    KillSide(1);
    ASSERT_TRUE(AwaitRoomAgain());
    EXPECT_EQ(reports_, 1);
    // Giving up counts like a loss: the monster stays and the room can be fought again.
    EXPECT_EQ(static_cast<bool>(Room(lair)->looted), GetParam().looted);
    EXPECT_FALSE(BattleManager::Instance().IsFighting);

    ASSERT_TRUE(GameManager::SetNextGameMode(GameModeType::Singleplay, kFirstStage));
    ASSERT_TRUE(AwaitCampaign());
    EXPECT_FALSE(PlayerManager::Instance()->InMaze);
  }
}

INSTANTIATE_TEST_SUITE_P(MazeTest, MazeEndings,
                         testing::Values(Ending{"Win", [] { KillSide(1); }, true},
                                         Ending{"Loss", [] { KillSide(0); }, false},
                                         Ending{"GivingUp", [] { Maze().EndMazeBattle(); }, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(MazeTest, AFightDecidedAtItsStartStillEndsOnce) {
  ASSERT_TRUE(EnterMaze() && WalkThrough(MazeRoomDir::North, kLair));
  Maze().ResetTeams();
  // Side 1 is left empty, so the fight is won as it begins. It must still be reported, once, and
  // loot the room.
  Maze().SetTeamCharacter(0, 0, Hero().UID);
  Maze().FightMonster();
  ASSERT_TRUE(AwaitRoomAgain());
  EXPECT_EQ(reports_, 1);
  EXPECT_TRUE(Room(kLair)->looted);
}

// The maze waits for the answers to its requests, and an answer that can't be handled is one too.
TEST_F(MazeTest, AFloorAndAFightWhoseAnswersCantBeHandledStillGoOn) {
  // Adds a listener that throws the first time its notice is sent. It removes itself before
  // throwing, so the next answer is handled normally.
  const auto failOnce = [this](std::string_view notice) {
    // The notice is copied into a string because the listener outlives this call, while a
    // string_view would only point at the caller's text.
    Messenger::AddListener(notice, &listener_, [this, notice = std::string(notice)] {
      Messenger::RemoveListeners(notice, &listener_);
      throw std::runtime_error("a listener's fault");
    });
  };
  const ExpectedError result("PHP Result:");
  const ExpectedError floorFailure("MazeGetInfo Args:");
  const ExpectedError fightFailure("MazeRoomEndBattle Args:");
  // With no floor in the store, entering has to ask for it, and the handling of that answer is
  // what fails.
  DataStorage::Instance().my_character_maze_info = nullptr;
  failOnce("Storage_my_character_maze_info");
  ASSERT_TRUE(EnterMaze() && WalkThrough(MazeRoomDir::North, kLair));

  std::vector<int> answers;
  NotifyMgr::AddListener<int>(Events::ServerMazeRoomEndBattle, &listener_, [&](int code) { answers.push_back(code); });
  FightTheRoom();
  failOnce("Storage_dict_maze_room_info");
  KillSide(1);
  ASSERT_TRUE(AwaitRoomAgain());
  // An answer that could not be handled reaches listeners as a transport failure, once, and the
  // maze goes on from there.
  EXPECT_THAT(answers, testing::ElementsAre(HttpManager::kTransportFailure));
  EXPECT_FALSE(BattleManager::Instance().IsFighting);
  EXPECT_EQ(floorFailure.Count(), 1);
}

TEST_F(MazeTest, APauseHoldsARoomFightAndWakesNobodyBetweenFights) {
  ASSERT_TRUE(EnterMaze() && WalkThrough(MazeRoomDir::North, kLair));
  // Between fights nobody's AI runs, so a resume must bring back the state from before the pause
  // and not simply switch every AI on.
  Maze().GamePause();
  Maze().GameResume();
  StepSeconds(1);
  ASSERT_TRUE(Hero().AI());
  EXPECT_FALSE(Hero().AI()->IsActive());

  FightTheRoom();
  StepSeconds(1);
  Maze().GamePause();
  // Five seconds of a running fight would cost the hero health, so an unchanged value shows that
  // the fight stood still.
  const float health = CurrentHealth(Hero());
  StepSeconds(5);
  EXPECT_EQ(CurrentHealth(Hero()), health);
  EXPECT_EQ(reports_, 0);
  // The fight goes on to its end.
  Maze().GameResume();
  EXPECT_TRUE(Hero().AI()->IsActive());
  ASSERT_TRUE(StepUntil([this] { return reports_ == 1; }, 90));
  EXPECT_TRUE(AwaitRoomAgain());
}

TEST_F(MazeTest, ASignOutInMidFightEndsIt) {
  ASSERT_TRUE(EnterMaze() && WalkThrough(MazeRoomDir::North, kLair));
  FightTheRoom();
  StepSeconds(1);
  NotifyMgr::Broadcast(Events::UISignOut);
  StepSeconds(5);
  EXPECT_FALSE(GameRoot::CurrentGameMode());
  EXPECT_FALSE(BattleManager::Instance().IsFighting);
  EXPECT_FALSE(LevelLoader::Instance().IsSceneLoaded("Map_Maze"));
  // A fight cut off by the sign-out has no result, so nothing may be sent for it.
  EXPECT_EQ(reports_, 0);
}

}  // namespace
}  // namespace tavu
