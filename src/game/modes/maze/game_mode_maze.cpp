/*
 * Runs a floor room by room, in step with the mode's animator: the stages here set triggers such
 * as `InitRoomComplete` and `ExploreRoomComplete` that let its graph go on. Room data come from
 * the server and may lag, so the jobs poll `GetRoomInfo`, whose cached `roomInfo_` has to be
 * cleared whenever the room changes. `resetPlayerPosition` decides whether setting up a room
 * spawns the hero at a door or leaves it where it stands. `isExploreRoom_` marks the time of free
 * walking, and portals and exits are obeyed only then.
 */
#include "game/modes/maze/game_mode_maze.h"

#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/scene/singleton.h"
#include "engine/scene/world.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/actors/camera/camera_manager.h"
#include "game/actors/character_movement.h"
#include "game/actors/effects/particle_handler.h"
#include "game/actors/navigation_agent.h"
#include "game/ai/ai_base.h"
#include "game/buffs/buff_container.h"
#include "game/character/bystanders.h"
#include "game/character/character_manager.h"
#include "game/character/player.h"
#include "game/events.h"
#include "game/modes/battle_manager.h"
#include "game/modes/game_root.h"
#include "game/modes/maze/maze_game.h"
#include "game/modes/maze/maze_room.h"
#include "game/modes/mode_views.h"
#include "game/modes/stages/spawners.h"
#include "game/modes/stages/stage_manager.h"
#include "game/player/player_manager.h"
#include "game/rules/guide_state.h"
#include "game/rules/maze/plunder_rules.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "shell/fade_manager.h"
#include "shell/notify_mgr.h"

namespace tavu {
namespace {

/// Made as the maze is entered, so that its room objects' looks are at hand.
constexpr int kPropTemplates[] = {21, 22, 23, 24};
constexpr float kRoomFadeSeconds = 0.25f;
constexpr float kNearStage = 1;
constexpr float kWalkArrival = 0.05f;

constexpr MazeRoomDir kDoors[] = {MazeRoomDir::South, MazeRoomDir::North, MazeRoomDir::West, MazeRoomDir::East};

Color Black() { return {0, 0, 0, 1}; }

}  // namespace

TAVU_REFLECT(GameModeMazeAdventure, GameModeBase, MazeAdventureSetup, CanControl, originMoveSpeed,
             doorEClickEffectOffset);

// The cast comes back empty if the slot has no mode or one of another kind; the singleton then
// takes its place.
GameModeMazeAdventure& GameModeMazeAdventure::Instance() {
  if (const auto mode = GameRoot::ModeInSlot(GameModeType::MazeAdventure).As<GameModeMazeAdventure>()) return *mode;
  return Singleton<GameModeMazeAdventure>::FindOrCreate("GameModeMazeAdventure");
}

void GameModeMazeAdventure::OnCreated() {
  NotifyMgr::AddListener(Events::GameMazePlayerEnterPortal, this, [this](int dir) {
    // The listener is there from creation on, so the flag filters out portal events that come
    // during a fade or outside the maze.
    if (isExploreRoom_) OnPlayerEnterPortalCallback(dir);
  });
}

void GameModeMazeAdventure::SetEnable(bool flag) {
  if (!flag) {
    // Signing out, or the root stopping, ends whatever the floor was doing.
    if (currentRoom_ && currentRoom_->CurrentGame) currentRoom_->CurrentGame->UnbindEvents();
    // The room is released while `currentRoom_` still holds it, since `Release` below only empties
    // the handle.
    if (currentRoom_) currentRoom_->Release();
    NotifyMgr::RemoveListeners(Events::ServerMazeGetInfo, this);
    BattleManager::Instance().IsFighting = false;
    ResetTeams();
    isExploreRoom_ = isPVP_ = false;
    // `ExitMaze` leaves this false and refuses to run while it is, so a later visit needs it back.
    CanControl = true;
    Release();
  }
  GameModeBase::SetEnable(flag);
}

// An empty result also means that a request has gone out, and a further call while the data is
// lacking asks again. The answer is announced by `ServerMazeGetInfo`.
Ref<character_maze_info> GameModeMazeAdventure::GetCharaMazeInfo() {
  const Ref<character_maze_info>& maze = DataStorage::Instance().my_character_maze_info;
  if (!maze) Protocol_character::MazeGetInfo();
  return maze;
}

// Looks in the cache, then in the store's own room, then in the floor's table: with
// `current_index` 7, entry 7. A miss is not remembered, so the jobs that poll this see the data
// once it arrives.
Ref<maze_room_info> GameModeMazeAdventure::GetRoomInfo() {
  if (roomInfo_) return roomInfo_;
  const DataStorage& store = DataStorage::Instance();
  roomInfo_ = store.my_maze_room_info;
  if (!roomInfo_ && store.my_character_maze_info) {
    roomInfo_ = store.dict_maze_room_info.Get(store.my_character_maze_info->current_index);
  }
  return roomInfo_;
}

Ref<maze_room_config> GameModeMazeAdventure::GetRoomPrototype() {
  const Ref<maze_room_info> room = GetRoomInfo();
  return room ? PrototypeStorage::Instance().dict_maze_room_config.Get(room->type) : nullptr;
}

// Searches the scene only while no config is held. A failed search is not remembered, so a call
// made before the map has loaded does not spoil later ones.
Handle<MazeRoomConfig> GameModeMazeAdventure::RoomConfig() {
  if (!roomConfig_) {
    const auto found = World::FindComponents<MazeRoomConfig>();
    if (!found.empty()) roomConfig_ = found.front();
  }
  return roomConfig_;
}

Handle<SceneObject> GameModeMazeAdventure::MazeCenter() {
  const Handle<MazeRoomConfig> config = RoomConfig();
  return config && !config->CenterStages.empty() ? config->CenterStages.front() : nullptr;
}

// Entering

void GameModeMazeAdventure::GameInit() {
  GameModeBase::GameInit();
  ActorManager& actors = ActorManager::Instance();
  for (const int id : kPropTemplates) {
    const Ref<Props> props = CharacterManager::CreateProps(id);
    if (props && actors.CreateProps(*props)) actors.AddProps(props);
  }
  // These flags set the first room apart: the hero is spawned anew, and `LevelStartJob` plays its
  // arrival.
  resetPlayerPosition = true;
  roomInfo_ = nullptr;
  fromGround_ = true;
  // The last visit ended in the middle of its walk.
  isExploreRoom_ = false;
  CanControl = true;
  if (GetCharaMazeInfo()) return OnGetMazeInfo();
  NotifyMgr::AddListener<int>(Events::ServerMazeGetInfo, this, [this](int) { OnGetMazeInfo(); });
}

void GameModeMazeAdventure::OnGetMazeInfo() {
  if (const Ref<maze_map_config> map = UIFeaturePlunder::GetMazeMapConfig()) {
    width_ = map->width;
    height_ = map->height;
  }
  NotifyMgr::Broadcast(Events::GameEnterMaze);
  // While this key is in `TD::val`, `ExploreRoom` also broadcasts the beginning of the stage show.
  TD::val.Set(kEnterRoomStageKey, 1);
  SetGameStart(true);
  // Makes the listener serve once, so that a later answer with maze data does not run the entry
  // again.
  NotifyMgr::RemoveListeners(Events::ServerMazeGetInfo, this);
  GameInitComplete();
  // `MazeRefreshJob` clears the flag only after its wait, so a flag still set here belongs to an
  // offer that has not been made yet; its job is queued anew.
  if (offerPending_) AddJob(GameModeJobType::MazeRefreshJob, MazeRefreshJob());
}

void GameModeMazeAdventure::RegisterEvents() {
  GameModeBase::RegisterEvents();
  // A refused reset leaves the floor as it was: nothing to choose.
  NotifyMgr::AddListener<int>(Events::ServerMazeRefresh, this, [this](int code) {
    if (code == 0) OnMazeResetCallback();
  });
}

void GameModeMazeAdventure::UnRegisterEvents() {
  GameModeBase::UnRegisterEvents();
  NotifyMgr::RemoveListeners(Events::ServerMazeRefresh, this);
}

void GameModeMazeAdventure::InitLevelImplement() {
  const Ref<character_maze_info>& maze = DataStorage::Instance().my_character_maze_info;
  InstallLevel(maze ? maze->current_maze : 0);
}

// Each room

void GameModeMazeAdventure::InitRoom() {
  roomInfo_ = nullptr;
  AddJob(GameModeJobType::InitRoomJob, InitRoomJob());
}

// Leaves the hero alone, because `InitPlayer` may go on with the same actor.
void GameModeMazeAdventure::ClearRoom() {
  ActorManager& actors = ActorManager::Instance();
  actors.RemoveAllMonster(true);
  actors.RemovePets();
  actors.RemoveAllOtherPlayers();
  actors.RemoveAllProps(true);
  actors.RemoveAllCharacters(CharacterType::Npc, true);
  ParticleHandler::RemoveParticlesBySource(ParticleSourceType::Skill);
}

// Clears the old room before waiting for the new one's data, so that its actors do not linger
// while the server is slow.
Routine GameModeMazeAdventure::InitRoomJob() {
  co_await WaitSeconds(0.1f);
  ClearRoom();
  co_await WaitSeconds(0.1f);
  while (!GetRoomInfo()) co_await NextFrame();
  DoInitRoom();
}

void GameModeMazeAdventure::DoInitRoom() {
  InitPlayer();
  const Handle<MazeRoomConfig> config = RoomConfig();
  // Returning here leaves `InitRoomComplete` unset, so the animator gets no signal to go on
  // without a map.
  if (!config) {
    LogError("Maze map not loaded!");
    return;
  }
  const Ref<Player> player = PlayerManager::LocalPlayer();
  // Takes back the buff noted in `battleBuffId`. The id is zeroed even without a hero, so that the
  // removal is not tried again for a later one.
  if (battleBuffId > 0) {
    if (player) player->Buffs().RemoveBuff(battleBuffId);
    battleBuffId = 0;
  }
  if (const Ref<maze_room_info> info = GetRoomInfo()) {
    currentRoom_ = MazeRoom::CreateRoom(info);
    currentRoom_->InitRoom();
  }
  if (!currentRoom_) LogError("Room not created!");
  for (const MazeRoomDir dir : kDoors) {
    // One answer serves both the door's look and its portal, so the two cannot disagree.
    const bool accessible = IsDoorAccessible(static_cast<int>(dir));
    config->SetDoorStyle(dir, accessible);
    config->SetPortalState(dir, accessible);
  }
  CameraManager::Instance().MazeCameraTarget = config->CameraTarget;
  animator()->SetTrigger("InitRoomComplete");
}

void GameModeMazeAdventure::InitPlayer() {
  PlayerManager& manager = *PlayerManager::Instance();
  manager.InMaze = true;
  ActorManager& actors = ActorManager::Instance();
  // Keeps the hero where it is, unless it stands within `kNearStage` of the centre. With the
  // centre at (10, 0, 10) and the hero at (10.5, 0, 10), the distance is 0.5, so the hero is moved
  // to (10, 0, 8).
  if (!resetPlayerPosition && actors.player()) {
    Player& player = *actors.player();
    if (const Handle<SceneObject> centre = MazeCenter()) {
      const Vec3 stage = centre->GetTransform().Position();
      if (Distance(player.Position(), stage) <= kNearStage) player.SetPosition(stage + Vec3(0, 0, -2));
    }
    player.Active();
    if (player.AI()) player.AI()->Stop();
    return;
  }

  const Ref<Player> player = PlayerManager::LocalPlayer();
  actors.SetPlayer(player);
  ActorManager::InitCharacter(*player);
  const Ref<character_maze_info>& maze = DataStorage::Instance().my_character_maze_info;
  // Without maze data the door is -1. A door for which no spawner is found leads to a random
  // spawn.
  const int door = maze ? maze->current_enter : -1;
  const Handle<PlayerSpawner> spawner = PlayerSpawnerManager::Instance().GetSpawner(door);
  if (!spawner) {
    PlayerSpawnerManager::Instance().RandomSpawnPlayer();
  } else {
    spawner->radius = 0;
    if (const Handle<Actor> actor = spawner->SpawnPlayer()) {
      const Vec3 at = actor->Position();
      // The hero turns into the room and walks 2 units inward. Through the south door at (0, 0,
      // -8) it faces +z and heads for (0, 0, -6). A value that is none of the four doors leaves
      // `facing` empty, and the hero stays as spawned.
      std::optional<Vec3> facing;
      switch (static_cast<MazeRoomDir>(door)) {
        case MazeRoomDir::South:
          facing = Vec3(0, 0, 1);
          break;
        case MazeRoomDir::North:
          facing = Vec3(0, 0, -1);
          break;
        case MazeRoomDir::West:
          facing = Vec3(1, 0, 0);
          break;
        case MazeRoomDir::East:
          facing = Vec3(-1, 0, 0);
          break;
        default:
          break;
      }
      if (facing) {
        player->SetForward(*facing);
        player->AINaviAgent()->SetTarget(at + *facing * 2.0f);
      }
    }
  }
  manager.UpdateBuffs(player);
  player->Recover(0);
  // Holds until `ExitMaze` turns it on again.
  player->Movement()->rotateMove = false;
}

void GameModeMazeAdventure::EnterRoom() { LevelStart(); }

Routine GameModeMazeAdventure::LevelStartJob() {
  CameraManager::Instance().SetCurrentMode(CameraMode::Maze);
  FadeManager::Instance().SetFadeColor(Black());
  while (!GetRoomInfo()) co_await NextFrame();
  TriggerLevelInitComplete();
  co_await WaitSeconds(0.1f);

  if (const Ref<Player> player = ActorManager::Instance().player()) {
    player->Recover(0);
    player->Active();
    player->OwnerActor->ActiveModel(true);
    player->OwnerActor->DetachHealthBar(true);
  }
  // Only the first room after arriving from outside plays the teleport; the flag is cleared below
  // for the rooms that follow.
  if (fromGround_) {
    co_await WaitSeconds(0.5f);
    // Looked up again, because the hero may have changed or gone during the wait.
    if (const Ref<Player> player = ActorManager::Instance().player()) player->TeleportIn();
  }
  SetLevelStarted(true);
  animator()->SetTrigger("EnterRoomComplete");
  fromGround_ = false;
  RemoveJob(GameModeJobType::LevelStartJob);
}

void GameModeMazeAdventure::ExploreRoom() {
  AIActive = false;
  CanControl = true;
  isExploreRoom_ = true;
  if (const Ref<Player> player = ActorManager::Instance().player()) {
    player->Recover(0);
    player->Active();
    // The AI stops before the agent is reset, so that it gives no order of its own after the
    // reset.
    if (player->AI()) player->AI()->Stop();
    player->AINaviAgent()->ResetAndStart();
    // The walk to a touched object ends 2 in front of it, which is within reach only if the hero gets there rather
    // than stopping short. A fight gives the hero its usual tolerance back.
    player->AINaviAgent()->StoppingDistance = kWalkArrival;
    player->OwnerActor->DetachHealthBar(true);
  }
  FadeManager::Instance().FadeIn(kRoomFadeSeconds);
  ModeViews::Instance().OnDeactivateHud.Raise();
  NotifyMgr::Broadcast(Events::GameMazeEnterRoom);
  if (TD::val.Contains(kEnterRoomStageKey)) NotifyMgr::Broadcast(Events::GameStageShowBegin, ModeType());
}

void GameModeMazeAdventure::UpdateExploreRoom() {
  // Polled each frame as well as handled in `OnNextModeRequested`, which ignores a request that
  // comes outside free walking. Such a request is picked up here once the hero walks again.
  if (GameRoot::NextGameMode()) return ExitMaze(GameRoot::NextModeType() == GameModeType::Singleplay);
  UpdateInput();
  const Ref<Player> player = ActorManager::Instance().player();
  // An object is used only while `destPortalDir_` is `Center`. A chosen door holds the interaction
  // back, and so does `None`, which `ToNextRoom` leaves behind.
  if (destPortalDir_ != MazeRoomDir::Center || !interactObject_ || !interactObject_->OwnerActor || !player) return;
  if (ReachesObject(*player)) InteractMazeObject(false);
}

void GameModeMazeAdventure::ExitExploreRoom() {
  isExploreRoom_ = false;
  FadeManager::Instance().SetFadeColor(Black());
  FadeManager::Instance().FadeOut(kRoomFadeSeconds);
  NotifyMgr::Broadcast(Events::GameMazeExitRoom);
}

// Sends nothing to the server: it stores the target and the door for `ToNextRoom`, and has the
// next `InitPlayer` spawn the hero instead of keeping its place.
void GameModeMazeAdventure::GotoRoom(int index, int enterDoor) {
  if (currentRoom_) currentRoom_->Release();
  animator()->SetTrigger("ExploreRoomComplete");
  nextRoomIndex_ = index;
  enterRoomDir_ = enterDoor;
  resetPlayerPosition = true;
}

void GameModeMazeAdventure::ToNextRoom() {
  if (GuideState::RunningStep()) IGuideState::current->GoNext("ItemMazeCurrent", "");
  const Ref<character_maze_info>& maze = DataStorage::Instance().my_character_maze_info;
  // The room the store already calls current needs no request: with `current_index` 7 and target
  // 7, the animator goes on at once. The cache is still cleared, so that the room is read afresh.
  if (maze && nextRoomIndex_ == maze->current_index) {
    destPortalDir_ = MazeRoomDir::None;
    roomInfo_ = nullptr;
    animator()->SetTrigger("ToNextRoomComplete");
    return;
  }
  Protocol_character::MazeRoomOpen(nextRoomIndex_, enterRoomDir_);
  // Success and failure both set the trigger, since a failed request would otherwise leave the
  // animator without its signal between rooms.
  ProtocolManager::SetHttpCallback(
      this,
      [this] {
        if (currentRoom_) currentRoom_->Release();
        animator()->SetTrigger("ToNextRoomComplete");
      },
      [this] { animator()->SetTrigger("ToNextRoomComplete"); });
  destPortalDir_ = MazeRoomDir::None;
  roomInfo_ = nullptr;
}

void GameModeMazeAdventure::OnNextModeRequested(GameModeType next) {
  if (isExploreRoom_) ExitMaze(next == GameModeType::Singleplay);
}

void GameModeMazeAdventure::ExitMaze(bool toGround) {
  // `CanControl` also makes the exit happen once: the first call clears it, so the calls that
  // `UpdateExploreRoom` may make in the following frames return here.
  if (!isExploreRoom_ || !CanControl) return;
  if (const Ref<Player> player = ActorManager::Instance().player()) {
    player->Buffs().RemoveBuffBySource(BuffSourceType::MazeBuff);
    player->Movement()->rotateMove = true;
  }
  CanControl = false;
  // On the way to a mode other than single play, `InMaze` stays true.
  if (toGround) PlayerManager::Instance()->InMaze = false;
  GameEnd();
  if (currentRoom_) currentRoom_->Release();
  NotifyMgr::Broadcast(Events::GameExitMaze);
}

void GameModeMazeAdventure::GameModeOver() {
  // The fighters of the last fight are gone with the room; nothing may hold them into the next mode.
  ResetTeams();
  GameModeBase::GameModeOver();
}

Routine GameModeMazeAdventure::TransLevelJob(Handle<GameModeBase> /*fromGame*/) {
  if (const Ref<Player> player = ActorManager::Instance().player()) player->TeleportOut();
  FadeManager::Instance().SetFadeColor(Black());
  FadeManager::Instance().FadeOut(1);
  // As long as the fade above, so that the job does not end before the screen is dark.
  co_await WaitSeconds(1);
}

// A floor reset

void GameModeMazeAdventure::OnMazeResetCallback() {
  offerPending_ = true;
  AddJob(GameModeJobType::MazeRefreshJob, MazeRefreshJob());
}

Routine GameModeMazeAdventure::MazeRefreshJob() {
  constexpr float kShowAfter = 2;
  float waited = 0;
  while (waited < kShowAfter) {
    co_await NextFrame();
    waited += Time::Delta();
  }
  offerPending_ = false;
  // The key is used up: it suppresses this one offer, and the next reset can make its own.
  if (TD::val.Get<bool>(kRefreshHadItemsKey)) {
    TD::val.Set(kRefreshHadItemsKey, false);
    co_return;
  }
  const Ref<maze_map_config> map = UIFeaturePlunder::GetMazeMapConfig();
  // Only a floor whose config has `pvp` above 0 brings up the choice.
  if (map && map->pvp > 0) ModeViews::Instance().OnShowMazeChallengeMode.Raise();
}

// Only lets go of the handles, so a room in play has to be released before, as `SetEnable` does.
// Dropping `roomConfig_` makes the next visit search the scene that is loaded then.
void GameModeMazeAdventure::Release() {
  GameModeBase::Release();
  offerPending_ = false;
  currentRoom_ = nullptr;
  roomConfig_ = nullptr;
  roomInfo_ = nullptr;
}

}  // namespace tavu
