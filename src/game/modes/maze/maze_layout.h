#pragma once

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "game/modes/maze/maze_types.h"

namespace tavu {

class InteractBase;

/// The one room of the maze scene, dressed again for every room that is entered: numbered places for the objects,
/// a centre piece and a set of props per style, the boss room's extras, and a door on each side with its portal.
class MazeRoomConfig final : public Component {
  TAVU_REFLECTED(MazeRoomConfig);

  /// Shows the prop set of that style alone.
  void SetRoomStyle(int style);
  void RemoveRoomStyle();
  /// Shows the centre piece of that style alone, or none.
  void ActiveCenterStage(bool flag, int style);
  void SetBossRoom(bool flag);
  /// The open or the closed door of a side.
  void SetDoorStyle(MazeRoomDir dir, bool accessible);
  void SetPortalState(MazeRoomDir dir, bool open);
  /// The place of that number, counted round; without places, the first centre piece. May be empty.
  Handle<SceneObject> GetPosition(int id) const;

  Handle<SceneObject> DoorClickEffect(MazeRoomDir dir) const;
  Handle<SceneObject> Portal(MazeRoomDir dir) const;

  /// What the maze camera follows.
  Handle<SceneObject> CameraTarget;
  /// A template of the tap marker.
  Handle<SceneObject> ClickEffect;
  std::vector<Handle<SceneObject>> Positions;
  std::vector<Handle<SceneObject>> CenterStages;
  std::vector<Handle<SceneObject>> RoomProps;
  Handle<SceneObject> BossRoomGroup;
  Handle<SceneObject> DoorNOpenGroup, DoorNCloseGroup, DoorNClickEffect, PortalN;
  Handle<SceneObject> DoorSOpenGroup, DoorSCloseGroup, DoorSClickEffect, PortalS;
  Handle<SceneObject> DoorWOpenGroup, DoorWCloseGroup, DoorWClickEffect, PortalW;
  Handle<SceneObject> DoorEOpenGroup, DoorECloseGroup, DoorEClickEffect, PortalE;

 private:
  struct Door {
    Handle<SceneObject> open, closed;
  };
  Door DoorOf(MazeRoomDir dir) const;
};

/// The maze's tuning, authored on the mode.
struct MazeSetup {
  TAVU_REFLECTED_STRUCT(MazeSetup);
  MazeSetup();

  /// The base move speed of every fighter in a room fight.
  float BattleMoveSpeed = 6;
  float EnterDoorDelay = 0.1f;
  float RemoveCenterDelay = 1;
  /// Put on the monsters that wait in a room.
  int SleepBuff = 31;
  // Effect names; empty for none.
  std::string EnterDoorEffect;
  std::string MonsterEffectLv1, MonsterEffectLv2, MonsterEffectLv3, MonsterEffectBoss;
  /// Given to every room object.
  Ref<InteractBase> DefaultInteractor;
};

/// The trigger of a door: the player walking into it asks to pass that door.
class MazePortal final : public Component, public ITriggerListener {
  TAVU_REFLECTED(MazePortal);

  void OnTriggerEnter(Collider& other) override;

  MazeRoomDir direction = MazeRoomDir::None;
};

void RegisterMazeLayout();

}  // namespace tavu
