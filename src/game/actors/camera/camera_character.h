#pragma once

#include "engine/core/reflected.h"
#include "engine/scene/component.h"

namespace tavu {

class Actor;
class Animator;
class Camera;
class Character;
struct CameraSetup;

/// Moves the main camera's rig. The state that its animator is in (graphs/Camera.xml) chooses each frame's step.
class CameraCharacter : public Component {
  TAVU_REFLECTED(CameraCharacter);

  /// Drops towards the ground at the end of a level.
  void GotoNextLevel() { LeaveLevel(false); }
  /// Rises into the sky instead.
  void PlayRebirth() { LeaveLevel(true); }
  /// Comes down from the sky to the player, then follows again.
  void PlayArriveNewLevel();

  /// Goes to the following position at once.
  void TeleportFollowTarget(Handle<SceneObject> target);
  void EnableCamera(bool flag);
  float ToTargetDistance() const;
  Handle<Animator> CameraAnimator() const;

  // The states' steps.
  void UpdateFollowTarget(Handle<SceneObject> target);
  void UpdateToNextLevel();
  void BeginArriveNewLevel();
  void UpdateArriveNewLevel();

  /// On a child object, so that it can be shaken.
  Handle<Camera> mainCamera;
  /// Switched with the camera.
  Handle<SceneObject> Listener;
  /// The manager's preset in force.
  Handle<CameraSetup> currentSetup;
  /// Where the camera last wanted to be.
  Vec3 TargetPos{0, 0, 0};
  /// From 0, the nearest, to 1.
  float ZoomRate = 0;

 private:
  void LeaveLevel(bool rebirth);
  Vec3 FollowPosition(const SceneObject& target) const;
  /// The unit direction to lean in, or zero, and how far.
  std::pair<Vec3, float> LookAhead(Character& chara) const;

  Vec3 velocity_{0, 0, 0};
  Vec3 offset_{0, 0, 0};
  Vec3 offsetVelocity_{0, 0, 0};
  float passedTime_ = 0;
  bool rebirth_ = false;
};

/// Registers the reflected types of the camera folder.
void RegisterCamera();

}  // namespace tavu
