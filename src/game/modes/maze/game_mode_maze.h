#pragma once

#include <string_view>

#include "game/modes/game_mode_base.h"
#include "game/modes/maze/maze_layout.h"
#include "game/modes/maze/maze_types.h"

namespace tavu {

/// In `TD::val`: set as the player enters a maze room, so that its stage is announced; the banner clears it.
inline constexpr std::string_view kEnterRoomStageKey = "EnterRoomStageFlag";
/// In `TD::val`: true once a maze loot reward is shown, until the maze mode reads it.
inline constexpr std::string_view kRefreshHadItemsKey = "maze_refresh_had_items";

class MazeRoom;
class Player;
struct character_maze_info;
struct maze_object_config;
struct maze_room_config;
struct maze_room_info;
struct pet_info;

/// One floor of the maze, walked room by room (docs/maze.md). The server keeps the floor and its rooms; every room is
/// shown in the same scene, emptied and filled again at each door.
class GameModeMazeAdventure final : public GameModeBase {
  TAVU_REFLECTED(GameModeMazeAdventure);

  /// The game root's.
  static GameModeMazeAdventure& Instance();

  GameModeType ModeType() const override { return GameModeType::MazeAdventure; }
  bool IsPVP() const override { return isPVP_; }
  bool IsExploreRoom() const override { return isExploreRoom_; }
  bool OverrideToNextLevelJob() const override { return true; }
  bool CanSpeedUp() const override { return false; }

  // Entry and the room flow (game_mode_maze.cpp)

  void SetEnable(bool flag) override;
  void GameInit() override;
  void RegisterEvents() override;
  void UnRegisterEvents() override;
  void InitPlayer() override;
  /// Room fights end through the room game, which reports them.
  void GameOver() override {}
  void OnNextModeRequested(GameModeType next) override;
  void GameModeOver() override;
  Routine TransLevelJob(Handle<GameModeBase> fromGame) override;
  void Release() override;

  /// The room being shown; posts `MazeGetInfo` if the store has no floor.
  Ref<maze_room_info> GetRoomInfo();
  Ref<maze_room_info> RoomInfo() { return GetRoomInfo(); }
  static Ref<character_maze_info> GetCharaMazeInfo();
  Ref<maze_room_config> GetRoomPrototype();
  const Ref<MazeRoom>& CurrentRoom() const { return currentRoom_; }
  void SetCurrentRoom(Ref<MazeRoom> room) { currentRoom_ = std::move(room); }
  /// Found in the scene on first use.
  Handle<MazeRoomConfig> RoomConfig();
  Handle<SceneObject> MazeCenter();

  void InitRoom();
  void EnterRoom();
  void ExploreRoom();
  void ExitExploreRoom();
  void UpdateExploreRoom();
  void ToNextRoom();
  /// From the maze map.
  void GotoRoom(int index, int enterDoor);
  /// Only while exploring. To the ground, the maze is left for good.
  void ExitMaze(bool toGround);

  // The grid, the doors and touch (maze_explore.cpp)

  int MazeWidth() const { return width_; }
  int MazeHeight() const { return height_; }
  int NextRoomIndex() const { return nextRoomIndex_; }
  int GetRoomX(int index) const;
  int GetRoomY(int index) const;
  int GetRoomIndex(int x, int y) const { return x + y * width_ + 1; }
  static int GetOppositeDir(int dir);
  /// Whether a door of the current room leads into the floor.
  bool IsDoorAccessible(int dir);
  void UpdateInput();
  void PlayDoorEffect(int dir);
  void MoveToDoor(int dir);
  void GotoDoor(int dir);
  void InteractMazeObject(bool checkTime);
  void ActiveControl(bool flag) { CanControl = flag; }

  // Room objects, teams and fights (maze_objects.cpp)

  Ref<Character> CreateMazeObject(const maze_object_config& config, const maze_room_info& roomInfo);
  void TriggerMazeObject(int type, int param);
  void RemoveCenterObject(bool hasDelay);
  MazeTeams& Teams() { return team_; }
  void ResetTeams();
  CharacterSlot SetTeamMonster(int teamId, int positionId, int monsterId, int level);
  CharacterSlot SetTeamCharacter(int teamId, int positionId, int charaId);
  CharacterSlot SetTeamPet(int teamId, int positionId, const Ref<pet_info>& info);
  CharacterSlot SetTeamPet(int teamId, int positionId, int charaId, int petId, int level, int star, int awake);
  void RemoveCharacterSlot(int teamId, const CharacterSlot& slot);
  void FightMonster();
  void Fight(int targetId, int round, bool isPVP);
  void GiveupFight() { EndFighting(); }
  void EndFighting();
  /// Ends the running room fight at once, as timed out.
  void EndMazeBattle();
  void AddBuff(int id) { battleBuffId = id; }

  MazeSetup MazeAdventureSetup;
  /// The `rob_target_info` whose character a plunder room shows.
  int TargetId = 0;
  /// Touches and doors are heeded.
  bool CanControl = true;
  bool resetPlayerPosition = true;
  float originMoveSpeed = 12;
  Vec3 doorEClickEffectOffset{8, 0, 0};
  /// Given to the own team at the next room fight.
  int battleBuffId = 0;

 private:
  void OnCreated() override;
  void Update() override;
  void InitLevelImplement() override;
  Routine LevelStartJob() override;

  void OnGetMazeInfo();
  void DoInitRoom();
  Routine InitRoomJob();
  void ClearRoom();
  Routine GotoDoorJob(int dir);
  bool HasMovePoint(int targetIndex) const;
  /// The player stands at the touched object.
  bool ReachesObject(const Player& player) const;
  Routine RemoveCenterJob(bool hasDelay);
  void OnMazeResetCallback();
  Routine MazeRefreshJob();
  void OnPlayerEnterPortalCallback(int dir) { GotoDoor(dir); }
  void CreatePlunderTarget(int characterId);
  CharacterSlot AddSlot(int teamId, int positionId, const Ref<Character>& chara);

  MazeTeams team_;
  Handle<MazeRoomConfig> roomConfig_;
  Ref<maze_room_info> roomInfo_;
  Ref<MazeRoom> currentRoom_;
  bool isExploreRoom_ = false;
  bool isPVP_ = false;
  int width_ = 0;
  int height_ = 0;
  int nextRoomIndex_ = 0;
  int enterRoomDir_ = 0;
  bool fromGround_ = true;
  /// A reset's offer of the plunder mode is due; the mode's restart on the new floor stops its timer, so entering
  /// the floor starts it again.
  bool offerPending_ = false;
  MazeRoomDir destPortalDir_ = MazeRoomDir::None;
  float interactTime_ = 0;
  Handle<Character> interactObject_;
};

/// Registers the maze's components and the hooks of its graph.
void RegisterMaze();

}  // namespace tavu
