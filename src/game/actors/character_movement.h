#pragma once

#include <vector>

#include "engine/core/enum_names.h"
#include "engine/scene/component.h"

namespace tavu {

class Actor;
class ActorStat;
class AINaviationAgent;
class Camera;
class CharacterController;
class Job;

/// Steered, or gliding to `TargetPosition` through everything.
TAVU_ENUM(MovementType, Normal, SmoothToTarget);

/// Moves and turns an actor's object. Others only hand it wishes, which it carries out late in the frame, with gravity
/// and the push of its neighbours. The ground is at height 0.
class CharacterMovement final : public Component {
  TAVU_REFLECTED(CharacterMovement);

  static constexpr std::size_t VelocityQueueSize = 3;

  /// Fits the controller and the speed to the actor's present character.
  void Init();
  /// Drops all that belongs to that character.
  void Release();

  /// Walks towards the point for this frame only; slowly while it still faces away.
  void MoveTo(Vec3 position);
  /// Takes back this frame's walk.
  void Stop();
  void Jump(float jumpPower);
  /// Slides towards the target along the navigation mesh, or teleports there, with the agent switched off meanwhile.
  /// `duration` and `distance` are limits; 0 or less for none. It replaces a running slide.
  void AddMovementJob(Vec3 moveTarget, float duration, float speed, float distance, bool isTeleport);
  bool HasMovementJob() const { return static_cast<bool>(movementJob_); }
  /// To the target or, off the mesh, as far towards it as there is ground. A hop of a metre or less is not made.
  void Teleport(Vec3 moveTarget);

  void LookTowards(Vec3 dir) { targetDir_ = Normalized(dir); }
  /// Keeps turning to the target; with `autoStop`, only until it faces it.
  void LookTowards(Handle<SceneObject> target, bool autoStop);
  void LookTowardsInstant(Vec3 target);

  bool IsGrounded() const { return grounded_; }
  Handle<CharacterController> CharaCtrl();

  MovementType movementType = MovementType::Normal;
  float collisionRadius = 0.5f;
  /// The player steers it by touch.
  bool enableControll = false;
  /// Degrees a second, for the turns that aren't smoothed.
  float turnSpeed = 720;
  /// Follows the character's stat from `Init` on.
  float moveSpeed = 12;
  float gravity = 100;
  /// The share of its speed that is left when it faces away.
  float minMoveSpeedRate = 0.1f;
  /// Walks on an arc between its facing and its goal.
  bool rotateMove = false;
  /// Turns the way it walks when it has no `Target`.
  bool AutoRotate = false;
  /// Turns are smoothed over `RotateSmoothTime`, except during a skill.
  bool SmoothDampRotate = true;
  float RotateSmoothTime = 0.2f;
  /// The smoothing time of the glide.
  float Damping = 0.5f;
  /// Gives touch steering its axes; the main camera unless set.
  Handle<Camera> MovementCamera;

  /// Metres a second; `ActorManager` writes it.
  Vec3 PushForce{0, 0, 0};
  Vec3 TargetPosition{0, 0, 0};
  /// What it looks at.
  Handle<SceneObject> Target;
  /// Measured over the last frames, or the glide's.
  Vec3 Velocity{0, 0, 0};
  Vec3 LastPosition{0, 0, 0};

 private:
  void LateUpdate() override;
  void OnDestroyed() override;

  Actor& GetActor();
  AINaviationAgent& NavAgent();
  void BindEvents();
  void UnbindEvents();
  void OnSpeedChangeCallback();

  void UpdateVelocity();
  void UpdateRotation();
  void TurnSmoothly(Vec3 direction);
  void TurnSteadily(Vec3 direction);
  void UpdateMovement();
  void UpdateGravity();
  void UpdateInput();
  void ReadTouch();
  void Glide();
  void FeedAnimation();
  Vec3 WalkVelocity(Vec3 direction);
  Routine MovementJob(Vec3 moveTarget, float duration, float speed, float distance, bool isTeleport);
  /// Returns the distance moved.
  float SlideTowards(Vec3 moveTarget, float step);

  Handle<Actor> actor_;
  Handle<CharacterController> charCtrl_;
  Handle<ActorStat> speedStat_;
  Handle<Job> movementJob_;

  Vec3 movement_{0, 0, 0};  // This frame's velocity; only its vertical part lasts.
  Vec3 targetDir_{0, 0, 0};
  std::vector<Vec3> velocityQueue_;  // Oldest first; a deque would allocate as it moved on.
  float velocityRotateY_ = 0;
  bool grounded_ = false;
  bool jumped_ = false;
  bool lookAutoStop_ = true;
  Vec2 steering_{0, 0};
  Vec2 touchOrigin_{0, 0};
};

/// The direction on the ground that stick axes mean as seen through a camera, or through the main one.
Vec3 CameraRelativeDirection(Handle<Camera> camera, Vec2 axes);

}  // namespace tavu
