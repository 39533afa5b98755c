/*
 * Dresses the single maze room by switching authored scene objects on and off, and reports when
 * the player walks into a portal. The setters store nothing: what is shown lives in the objects'
 * own active flags, so a later call overrides an earlier one on the same objects. Doors and
 * portals are looked up by side, and a direction that is no side yields empty handles, which are
 * then skipped.
 */
#include "game/modes/maze/maze_layout.h"

#include "engine/core/reflect.h"
#include "engine/scene/scene_object.h"
#include "game/actors/local_player.h"
#include "game/events.h"
#include "game/modes/interact_controller.h"
#include "shell/notify_mgr.h"

namespace tavu {
namespace {

// An empty handle is passed over, so a layout may leave out pieces it doesn't have.
void Show(const Handle<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

/// The one of a list that a style picks: styles count from 1 and go round.
int StyleIndex(int style, std::size_t count) { return style < 1 || count == 0 ? 0 : style % static_cast<int>(count); }

}  // namespace

TAVU_REFLECT(MazeRoomConfig, Component, CameraTarget, ClickEffect, Positions, CenterStages, RoomProps, BossRoomGroup,
             DoorNOpenGroup, DoorNCloseGroup, DoorNClickEffect, PortalN, DoorSOpenGroup, DoorSCloseGroup,
             DoorSClickEffect, PortalS, DoorWOpenGroup, DoorWCloseGroup, DoorWClickEffect, PortalW, DoorEOpenGroup,
             DoorECloseGroup, DoorEClickEffect, PortalE);
TAVU_REFLECT(MazeSetup, void, BattleMoveSpeed, EnterDoorDelay, RemoveCenterDelay, SleepBuff, EnterDoorEffect,
             MonsterEffectLv1, MonsterEffectLv2, MonsterEffectLv3, MonsterEffectBoss);
TAVU_REFLECT(MazePortal, Component, direction);

// The interactor isn't among the reflected fields above, so it is made here. MazeRoom hands this
// same one to the objects it places.
MazeSetup::MazeSetup() : DefaultInteractor(MakeRef<InteractMazeObject>()) {}

void MazeRoomConfig::SetRoomStyle(int style) {
  // The index is the remainder of style by count: with three sets, style 2 shows index 2, style 3
  // index 0 and style 4 index 1.
  const int chosen = StyleIndex(style, RoomProps.size());
  for (int i = 0; i < std::ssize(RoomProps); ++i) Show(RoomProps[i], i == chosen);
}

void MazeRoomConfig::RemoveRoomStyle() {
  for (const Handle<SceneObject>& props : RoomProps) Show(props, false);
}

// With the flag off no index can match, so all the centre pieces are hidden whatever the style.
void MazeRoomConfig::ActiveCenterStage(bool flag, int style) {
  const int chosen = StyleIndex(style, CenterStages.size());
  for (int i = 0; i < std::ssize(CenterStages); ++i) Show(CenterStages[i], flag && i == chosen);
}

void MazeRoomConfig::SetBossRoom(bool flag) { Show(BossRoomGroup, flag); }

// Center and None have no door and give a pair of empty handles.
MazeRoomConfig::Door MazeRoomConfig::DoorOf(MazeRoomDir dir) const {
  switch (dir) {
    case MazeRoomDir::South:
      return {DoorSOpenGroup, DoorSCloseGroup};
    case MazeRoomDir::North:
      return {DoorNOpenGroup, DoorNCloseGroup};
    case MazeRoomDir::West:
      return {DoorWOpenGroup, DoorWCloseGroup};
    case MazeRoomDir::East:
      return {DoorEOpenGroup, DoorECloseGroup};
    default:
      return {};
  }
}

void MazeRoomConfig::SetDoorStyle(MazeRoomDir dir, bool accessible) {
  const Door door = DoorOf(dir);
  if (!door.open && !door.closed) return;
  // Both halves are set on each call, so a door changed from open to closed never shows the two at
  // once.
  Show(door.open, accessible);
  Show(door.closed, !accessible);
}

void MazeRoomConfig::SetPortalState(MazeRoomDir dir, bool open) { Show(Portal(dir), open); }

Handle<SceneObject> MazeRoomConfig::GetPosition(int id) const {
  if (Positions.empty()) return CenterStages.empty() ? nullptr : CenterStages.front();
  const int count = static_cast<int>(Positions.size());
  // The inner remainder keeps the sign of a negative id, so the count is added and the remainder
  // taken again. With five places, id 7 gives 2 and id -1 gives 4.
  return Positions[((id % count) + count) % count];
}

Handle<SceneObject> MazeRoomConfig::DoorClickEffect(MazeRoomDir dir) const {
  switch (dir) {
    case MazeRoomDir::South:
      return DoorSClickEffect;
    case MazeRoomDir::North:
      return DoorNClickEffect;
    case MazeRoomDir::West:
      return DoorWClickEffect;
    case MazeRoomDir::East:
      return DoorEClickEffect;
    default:
      return nullptr;
  }
}

Handle<SceneObject> MazeRoomConfig::Portal(MazeRoomDir dir) const {
  switch (dir) {
    case MazeRoomDir::South:
      return PortalS;
    case MazeRoomDir::North:
      return PortalN;
    case MazeRoomDir::West:
      return PortalW;
    case MazeRoomDir::East:
      return PortalE;
    default:
      return nullptr;
  }
}

void MazePortal::OnTriggerEnter(Collider& other) {
  const Handle<SceneObject> player = LocalPlayerObject();
  // Compared by identity, so other colliders that enter, such as a monster's, are ignored. The
  // direction goes out as a plain int, which is what listeners must read.
  if (player && &other.Object() == player.Get()) {
    NotifyMgr::Broadcast(Events::GameMazePlayerEnterPortal, static_cast<int>(direction));
  }
}

void RegisterMazeLayout() { RegisterTypes<MazeRoomConfig, MazePortal>(); }

}  // namespace tavu
