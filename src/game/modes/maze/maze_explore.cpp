// Walking a room: the grid, the doors, touches and the walk to an object.
#include <algorithm>

#include "data/data_storage.h"
#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/gui/events.h"
#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/actors/audio/audio_manager.h"
#include "game/actors/camera/camera_manager.h"
#include "game/actors/effects/effect_manager.h"
#include "game/actors/effects/particle_handler.h"
#include "game/actors/local_player.h"
#include "game/actors/navigation_agent.h"
#include "game/character/player.h"
#include "game/events.h"
#include "game/modes/interact_controller.h"
#include "game/modes/maze/game_mode_maze.h"
#include "game/rules/maze/plunder_rules.h"
#include "shell/notify_mgr.h"

namespace tavu {
namespace {

// Played both when a door is touched and, from UpdateInput, when a boss door object is.
constexpr char kDoorSound[] = "event:/charactor/universal/character_exit_click";
constexpr char kFlashSound[] = "event:/charactor/universal/character_exit_flash";
// Seconds after a use or a door passage in which further touches on objects and doors are ignored.
// Update counts them down in interactTime_.
constexpr float kInteractSeconds = 0.5f;
// Up to this distance a touched door is entered at once; from further off the player walks to it
// first.
constexpr float kNearDoor = 1;
constexpr float kApproach = 2;
/// How far short of its target the hero's walk may end.
constexpr float kArrivalSlack = 0.25f;

Handle<Actor> ActorOf(const Collider& collider) { return collider.Object().GetComponent<Actor>(); }

}  // namespace

// Rooms are numbered from 1, row by row. On a floor 5 wide, room 7 has x = 6 % 5 = 1 and y = 6 / 5
// = 1, and GetRoomIndex(1, 1) gives 1 + 5 + 1 = 7 again. A width of 0 gives 0 instead of dividing
// by zero.
int GameModeMazeAdventure::GetRoomX(int index) const { return width_ == 0 ? 0 : (index - 1) % width_; }

int GameModeMazeAdventure::GetRoomY(int index) const { return width_ == 0 ? 0 : (index - 1) / width_; }

// Turns the door a room is left by into the one the next room is entered by: out by East is in by
// West. Center and None have no opposite and come back unchanged.
int GameModeMazeAdventure::GetOppositeDir(int dir) {
  switch (static_cast<MazeRoomDir>(dir)) {
    case MazeRoomDir::South:
      return static_cast<int>(MazeRoomDir::North);
    case MazeRoomDir::North:
      return static_cast<int>(MazeRoomDir::South);
    case MazeRoomDir::West:
      return static_cast<int>(MazeRoomDir::East);
    case MazeRoomDir::East:
      return static_cast<int>(MazeRoomDir::West);
    default:
      return dir;
  }
}

// Tests only the edges of the grid; whether the player can pay for the move is HasMovePoint's
// question. On a floor 5 wide and 2 high, room 7 at (1, 1) has a way South since y > 0, but none
// North since 1 < 1 fails. A direction that is not one of the four counts as accessible.
bool GameModeMazeAdventure::IsDoorAccessible(int dir) {
  const Ref<maze_room_info> room = GetRoomInfo();
  if (!room) return false;
  const int x = GetRoomX(room->index);
  const int y = GetRoomY(room->index);
  switch (static_cast<MazeRoomDir>(dir)) {
    case MazeRoomDir::South:
      return width_ != 0 && y > 0;
    case MazeRoomDir::North:
      return y < height_ - 1;
    case MazeRoomDir::West:
      return width_ != 0 && x > 0;
    case MazeRoomDir::East:
      return width_ != 0 && x < width_ - 1;
    default:
      return true;
  }
}

// Stops at 0, so interactTime_ > 0 means exactly that the pause after the last use is still
// running.
void GameModeMazeAdventure::Update() { interactTime_ = std::max(0.0f, interactTime_ - Time::Delta()); }

void GameModeMazeAdventure::UpdateInput() {
  if (!CanControl || !CameraManager::Instance().IsMainCameraEnabled()) return;
  const std::vector<Touch>& touches = input::Touches();
  if (touches.empty()) return;
  const Touch& touch = touches.front();
  if (gui::HitTest(touch.position)) return;
  // Moved counts as well, so the player follows a finger dragged over the floor.
  if (touch.phase != TouchPhase::Began && touch.phase != TouchPhase::Moved) return;

  // Each new touch drops the earlier destination. GotoDoor compares against this field, so a door
  // chosen before and then abandoned no longer opens when the player happens to reach it.
  destPortalDir_ = MazeRoomDir::None;
  const Handle<Camera> camera = Camera::Main();
  if (!camera) return;
  const std::optional<RaycastHit> hit = Physics::Raycast(camera->ScreenPointToRay(touch.position));
  if (!hit || !hit->collider) return;
  const Ref<Player> player = ActorManager::Instance().player();
  if (!player) return;
  const Handle<MazeRoomConfig> config = RoomConfig();

  if (hit->collider->Object().Name() == "Floor") {
    player->AINaviAgent()->SetTarget(hit->point);
    // Only the first contact shows the effect; a drag would otherwise spawn one for every move.
    if (touch.phase == TouchPhase::Began && config && config->ClickEffect) {
      EffectManager::Instance().SpawnEffect(config->ClickEffect, hit->point + Vec3(0, 0.5f, 0));
    }
    return;
  }
  if (const Handle<MazePortal> portal = hit->collider->Object().GetComponent<MazePortal>()) {
    // Set before GotoDoor is called, which refuses a direction other than the chosen one.
    destPortalDir_ = portal->direction;
    const int dir = static_cast<int>(portal->direction);
    PlayDoorEffect(dir);
    if (Distance(player->Position(), portal->GetTransform().Position()) <= kNearDoor) return GotoDoor(dir);
    return MoveToDoor(dir);
  }
  const Handle<Actor> actor = ActorOf(*hit->collider);
  if (!actor || !actor->Chara() || actor->Chara()->IsDead() || !actor->Chara()->InteractorCtrl().CanInteract) return;
  // Kept in a member because the walk to the object outlasts this call.
  interactObject_ = actor->Chara().Get();
  InteractMazeObject(true);
  if (actor->Chara()->InteractorCtrl().InteractObjectType == ENUM_MAZE_OBJECT_TYPE_ROOM_BOSS_DOOR && config &&
      config->DoorSClickEffect) {
    AudioManager::Instance().PlaySE(kDoorSound, config->DoorSClickEffect->GetTransform().Position());
  }
}

void GameModeMazeAdventure::PlayDoorEffect(int dir) {
  const Handle<MazeRoomConfig> config = RoomConfig();
  const Handle<SceneObject> effect = config ? config->DoorClickEffect(static_cast<MazeRoomDir>(dir)) : nullptr;
  if (!effect) return;
  ParticleHandler::Play(effect, false);
  Vec3 at = effect->GetTransform().Position();
  // Moves only the sound; the effect itself is already playing at its own place.
  if (static_cast<MazeRoomDir>(dir) == MazeRoomDir::East) at += doorEClickEffectOffset;
  AudioManager::Instance().PlaySE(kDoorSound, at);
}

// Only starts the walk. The door opens when the portal callback calls GotoDoor with the direction
// noted here.
void GameModeMazeAdventure::MoveToDoor(int dir) {
  const Handle<MazeRoomConfig> config = RoomConfig();
  const Handle<SceneObject> portal = config ? config->Portal(static_cast<MazeRoomDir>(dir)) : nullptr;
  const Ref<Player> player = ActorManager::Instance().player();
  if (!portal || !player) return;
  destPortalDir_ = static_cast<MazeRoomDir>(dir);
  player->AINaviAgent()->SetTarget(portal->GetTransform().Position());
}

// Reached from a touch beside the door and from the portal callback, so it must cope with portals
// the player merely crosses: the direction has to match the last one chosen. Clearing CanControl
// at once keeps a second call from queueing another job during the door delay.
void GameModeMazeAdventure::GotoDoor(int dir) {
  if (!CanControl || !isExploreRoom_ || dir != static_cast<int>(destPortalDir_) || interactTime_ > 0) return;
  CanControl = false;
  AddJob(GameModeJobType::GotoDoorJob, GotoDoorJob(dir));
}

// Without move data the answer is no, even for an open room. With 0 moves shown, a room already
// open can still be entered and an unopened one can't.
bool GameModeMazeAdventure::HasMovePoint(int targetIndex) const {
  // The moves the menu shows, as the server counts them: a count the game clock hasn't caught up with yet holds
  // the moves it left, and whole days away count too.
  const std::optional<UIFeaturePlunder::MazeMoves> moves = UIFeaturePlunder::GetMazeMoves();
  if (!moves) return false;
  if (moves->shown >= 1) return true;
  const Ref<maze_room_info> target = DataStorage::Instance().dict_maze_room_info.Get(targetIndex);
  // Entering a room that is already open costs nothing.
  return target && target->open != 0;
}

// Stops the player, finds the neighbouring room and checks its cost. Either control is given back
// in the old room, or the player is hidden and the graph is triggered to carry on.
Routine GameModeMazeAdventure::GotoDoorJob(int dir) {
  co_await WaitSeconds(MazeAdventureSetup.EnterDoorDelay);
  const Ref<Player> player = ActorManager::Instance().player();
  if (!player) co_return;
  player->AINaviAgent()->Stop(this, true);
  // Set before the cost is checked, so a refused door can't be tried again until the pause is over
  // either.
  interactTime_ = kInteractSeconds;

  const Ref<maze_room_info> room = GetRoomInfo();
  int x = room ? GetRoomX(room->index) : 0;
  int y = room ? GetRoomY(room->index) : 0;
  switch (static_cast<MazeRoomDir>(dir)) {
    case MazeRoomDir::South:
      --y;
      break;
    case MazeRoomDir::North:
      ++y;
      break;
    case MazeRoomDir::West:
      --x;
      break;
    case MazeRoomDir::East:
      ++x;
      break;
    default:
      break;
  }
  // From room 7 on a floor 5 wide, East gives (2, 1) and so 2 + 5 + 1 = 8; North gives (1, 2) and
  // so 1 + 10 + 1 = 12.
  nextRoomIndex_ = GetRoomIndex(x, y);

  if (!HasMovePoint(nextRoomIndex_)) {
    NotifyMgr::Broadcast(Events::GameMazeNotEnoughStamina);
    CanControl = true;
    // Takes back the Stop above, under the same owner; without it the player would have control
    // but stay held.
    player->AINaviAgent()->Resume(this, true);
    co_return;
  }
  resetPlayerPosition = true;
  CanControl = false;
  enterRoomDir_ = GetOppositeDir(static_cast<int>(destPortalDir_));
  if (!MazeAdventureSetup.EnterDoorEffect.empty() && player->OwnerActor) {
    const Vec3 centre = player->OwnerActor->Center();
    EffectManager::Instance().SpawnEffect(MazeAdventureSetup.EnterDoorEffect, centre,
                                          player->OwnerActor->GetTransform().Rotation());
    AudioManager::Instance().PlaySE(kFlashSound, centre);
  }
  player->Deactive();
  animator()->SetTrigger("ExploreRoomComplete");
}

// Measures between positions, so both radii are added to the one unit of slack. It dereferences
// interactObject_, which the caller must have checked.
bool GameModeMazeAdventure::ReachesObject(const Player& player) const {
  const float reach = interactObject_->Radius() + player.Radius() + 1;
  return Distance(player.Position(), interactObject_->Position()) <= reach;
}

// Uses the object if the player is near enough, otherwise starts a walk towards it. With checkTime
// false a running pause is ignored, though a new one still begins.
void GameModeMazeAdventure::InteractMazeObject(bool checkTime) {
  if (!CanControl || (checkTime && interactTime_ > 0) || !interactObject_) return;
  interactTime_ = kInteractSeconds;
  InteractController& controller = interactObject_->InteractorCtrl();
  controller.OnClick();
  const Ref<Player> player = ActorManager::Instance().player();
  // The object is tested again because OnClick runs its controller, which may have removed it.
  if (!player || !interactObject_) return;
  if (ReachesObject(*player)) {
    if (player->OwnerActor && interactObject_->OwnerActor) player->OwnerActor->Look(interactObject_->OwnerActor, true);
    destPortalDir_ = MazeRoomDir::None;
    controller.Interact(player.Get());
  } else {
    // Two metres before the object, or nearer where the two are too small to reach each other from there: a walk
    // that ends out of reach would never use the object.
    const float reach = interactObject_->Radius() + player->Radius() + 1;
    // With radii of 0.5 each, reach is 2 and the walk aims 1.75 short of the object; with radii
    // adding up to 2, reach is 3 and the full 2 is used.
    const float before = std::min(kApproach, reach - kArrivalSlack);
    // The goal lies on the object's -z side, whichever side the player comes from.
    player->AINaviAgent()->SetTarget(interactObject_->Position() + Vec3(0, 0, -before));
    // Marks the walk as one to an object, so no door crossed on the way matches in GotoDoor.
    destPortalDir_ = MazeRoomDir::Center;
  }
}

}  // namespace tavu
