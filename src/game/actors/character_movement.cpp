/*
 * Turns wishes to walk, look, jump or slide into the motion of one object, mostly in LateUpdate.
 * Normal movement measures the velocity, turns the object, then applies gravity, touch input and
 * the push before it moves; SmoothToTarget turns and glides instead. Walks and jumps meet in
 * movement_, whose horizontal part is cleared after each move, so a walk must be asked for every
 * frame. Slides run as a separate job that sets the position directly. Init needs the actor to
 * have a character already, and Release undoes its bindings.
 */
#include "game/actors/character_movement.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/collider.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "game/actors/actor.h"
#include "game/actors/navigation_agent.h"
#include "game/character/animation_manager.h"
#include "game/character/character.h"
#include "game/character/character_database.h"
#include "game/character/stats/character_stats.h"
#include "shell/job.h"

namespace tavu {
namespace {

constexpr float kDefaultHeight = 2;
constexpr float kMaxControllerRadius = 3;
constexpr float kGroundTolerance = 0.1f;
constexpr float kArrivalDistance = 0.1f;
/// The cosine from which it counts as facing the way it wants.
constexpr float kFacingCosine = 0.9999f;
constexpr float kFacedTargetDegrees = 1;
constexpr float kSlideProbeHeight = 1;
constexpr float kSlideMeshReach = 10;
constexpr float kTeleportStep = 1;

// In degrees: 0 along +z, 90 along +x, -90 along -x.
float YawOf(Vec3 direction) { return std::atan2(direction.x, direction.z) * kRadToDeg; }

}  // namespace

TAVU_REFLECT(CharacterMovement, Component, movementType, collisionRadius, enableControll, turnSpeed, moveSpeed, gravity,
             minMoveSpeedRate, rotateMove, AutoRotate, SmoothDampRotate, RotateSmoothTime, Damping, MovementCamera);

Vec3 CameraRelativeDirection(Handle<Camera> camera, Vec2 axes) {
  if (!camera) camera = Camera::Main();
  if (!camera) return {axes.x, 0, axes.y};
  const Transform& view = camera->GetTransform();
  return Normalized(Flattened(view.Forward())) * axes.y + Normalized(Flattened(view.Right())) * axes.x;
}

Actor& CharacterMovement::GetActor() {
  if (!actor_) actor_ = Object().GetOrAddComponent<Actor>();
  return *actor_;
}

AINaviationAgent& CharacterMovement::NavAgent() { return *GetActor().aiNaviAgent(); }

Handle<CharacterController> CharacterMovement::CharaCtrl() {
  if (!charCtrl_) charCtrl_ = Object().GetOrAddComponent<CharacterController>();
  return charCtrl_;
}

void CharacterMovement::Init() {
  SetEnabled(true);
  const Ref<Character> chara = GetActor().Chara();
  if (!chara) return;

  CharacterController& controller = *CharaCtrl();
  controller.SetRadius(collisionRadius);
  if (const Ref<CharacterAsset>& asset = chara->CharaAsset) {
    controller.SetHeight(asset->Height > 0 ? asset->Height : kDefaultHeight);
    // The centre is at half the height but never lower than the radius, so a low, wide body
    // doesn't reach below the object's origin: height 0.6 and radius 0.5 give 0.5, not 0.3.
    controller.SetCenter({0, std::max(asset->Height * 0.5f, collisionRadius), 0});
  }
  if (collisionRadius > kMaxControllerRadius) {
    controller.SetRadius(kMaxControllerRadius);
    controller.SetCenter(Vec3(0));
  }
  NavAgent().Init();
  BindEvents();
  // The listener runs on later changes, so the present speed is taken once here, after BindEvents
  // has set the stat it reads.
  OnSpeedChangeCallback();
}

void CharacterMovement::Release() {
  AutoRotate = false;
  Job::Kill(movementJob_);
  UnbindEvents();
  Target = nullptr;
  PushForce = movement_ = Vec3(0);
  // What the body measured and smoothed belongs to its last character: the next one starts as on a new body.
  Velocity = LastPosition = TargetPosition = targetDir_ = Vec3(0);
  velocityQueue_.clear();
  velocityRotateY_ = 0;
  grounded_ = jumped_ = false;
  steering_ = Vec2(0);
}

// The job's routine works on this component, so it must not outlive it.
void CharacterMovement::OnDestroyed() { Job::Kill(movementJob_); }

void CharacterMovement::BindEvents() {
  // Drops the former binding first, so a repeated Init neither listens twice nor stays tied to an
  // earlier character's stat.
  UnbindEvents();
  speedStat_ = GetActor().Chara()->Stats().CreateOrGetAttribute(ActorStatType::MoveSpeed).Get();
  speedStat_->OnValueChange.Add(this, &CharacterMovement::OnSpeedChangeCallback);
}

void CharacterMovement::UnbindEvents() {
  // The handle is emptied as it is read, so a second call does nothing, and OnSpeedChangeCallback
  // returns early until the next binding.
  if (const auto stat = std::exchange(speedStat_, {})) stat->OnValueChange.RemoveAll(this);
}

void CharacterMovement::OnSpeedChangeCallback() {
  if (!speedStat_) return;
  moveSpeed = std::max(speedStat_->StatValue(), 0.0f);
  NavAgent().MoveSpeed = moveSpeed;
}

void CharacterMovement::MoveTo(Vec3 position) {
  TargetPosition = position;
  targetDir_ = Normalized(Flattened(position - GetTransform().Position()));
  movement_ = WalkVelocity(targetDir_);
  AutoRotate = true;
}

Vec3 CharacterMovement::WalkVelocity(Vec3 direction) {
  const Vec3 facing = GetTransform().Forward();
  // The mean of wish and facing bends the path. At right angles it leaves about 0.71 of moveSpeed;
  // facing straight away, the two cancel out to 0.
  if (rotateMove && !NavAgent().gotoAround()) return (direction + facing) * 0.5f * moveSpeed;
  // At 60 degrees off, the cosine of 0.5 gives half speed, 6 of the default 12. Facing away, the
  // default floor of 0.1 leaves 1.2.
  return direction * (std::max(glm::dot(facing, direction), minMoveSpeedRate) * moveSpeed);
}

void CharacterMovement::Stop() { movement_.x = movement_.z = 0; }

void CharacterMovement::Jump(float jumpPower) {
  if (!grounded_) return;
  NavAgent().Disable();
  movement_.y = jumpPower;
  // The object is still at ground height when UpdateGravity next runs. This flag makes it skip the
  // ground test once, or it would zero the jump before any of it was moved.
  jumped_ = true;
  grounded_ = false;
}

void CharacterMovement::LookTowards(Handle<SceneObject> target, bool autoStop) {
  Target = target;
  lookAutoStop_ = autoStop || !target;
  if (!target) return;
  LookTowards(target->GetTransform().Position() - GetTransform().Position());
  AutoRotate = true;
}

void CharacterMovement::LookTowardsInstant(Vec3 target) {
  GetTransform().SetForward(Flattened(target - GetTransform().Position()));
}

void CharacterMovement::LateUpdate() {
  // UpdateVelocity is left out here because Glide's SmoothDamp keeps its own state in Velocity,
  // which a measurement would overwrite.
  if (movementType == MovementType::SmoothToTarget) {
    UpdateRotation();
    Glide();
  } else {
    UpdateVelocity();
    UpdateRotation();
    UpdateMovement();
  }
  FeedAnimation();
}

void CharacterMovement::UpdateVelocity() {
  // A frame without time would divide by zero, so the samples and LastPosition are left as they
  // are.
  if (Time::Delta() <= 0) return;
  const Vec3 position = GetTransform().Position();
  velocityQueue_.push_back((position - std::exchange(LastPosition, position)) / Time::Delta());
  if (velocityQueue_.size() > VelocityQueueSize) velocityQueue_.erase(velocityQueue_.begin());
  Velocity = std::accumulate(velocityQueue_.begin(), velocityQueue_.end(), Vec3(0)) /
             static_cast<float>(velocityQueue_.size());
}

void CharacterMovement::UpdateRotation() {
  const Ref<Character>& chara = GetActor().Chara();
  if (!chara) return;
  const Transform& transform = GetTransform();
  // With no target to look at, it turns only while AutoRotate is on and it faces more than about
  // 0.8 degrees off.
  if (!Target && (!AutoRotate || glm::dot(targetDir_, transform.Forward()) >= kFacingCosine)) return;

  const Vec3 wanted =
      Normalized(Flattened(Target ? Target->GetTransform().Position() - transform.Position() : targetDir_));
  if (SmoothDampRotate && !chara->CurrentSkill()) return TurnSmoothly(wanted);
  TurnSteadily(wanted);
  if (lookAutoStop_ && Angle(wanted, transform.Forward()) < kFacedTargetDegrees) Target = nullptr;
}

void CharacterMovement::TurnSmoothly(Vec3 direction) {
  // A zero direction, as towards a target straight above, has no yaw; atan2 would give 0 and turn
  // the object to +z.
  if (direction == Vec3(0)) return;
  const float yaw = YawOf(GetTransform().Forward());
  // The goal is counted on from the present yaw the short way round: from 170 to -170 it is 190, a
  // turn of 20 degrees and not 340.
  const float goal = yaw + DeltaAngle(yaw, YawOf(direction));
  GetTransform().SetLocalEulerAngles({0, SmoothDamp(yaw, goal, velocityRotateY_, RotateSmoothTime, Time::Delta()), 0});
}

void CharacterMovement::TurnSteadily(Vec3 direction) {
  if (direction == Vec3(0)) return;
  const float yaw = YawOf(GetTransform().Forward());
  // At the default 720 and a frame of 0.02 s, a turn is at most 14.4 degrees; a smaller difference
  // is closed exactly.
  const float limit = turnSpeed * Time::Delta();
  GetTransform().SetLocalEulerAngles({0, yaw + Clamp(DeltaAngle(yaw, YawOf(direction)), -limit, limit), 0});
}

void CharacterMovement::UpdateMovement() {
  // Glide switches the controller off, so a return to normal movement has to switch it on again.
  if (charCtrl_) charCtrl_->SetEnabled(true);
  // Gravity goes first because it sets grounded_, which helps pick the way of moving below, and
  // the vertical speed that UpdateInput carries over.
  UpdateGravity();
  if (enableControll) UpdateInput();
  movement_ += PushForce;
  if (movement_ != Vec3(0)) {
    const Ref<Character>& chara = GetActor().Chara();
    const bool passesThrough =
        NavAgent().gotoAround() || !grounded_ || (chara && chara->CharaType() == CharacterType::Pet);
    if (passesThrough) {
      GetTransform().Translate(movement_ * Time::Delta());
    } else {
      CharaCtrl()->Move(movement_ * Time::Delta());
    }
  }
  // Clears the walk and the sideways push, which would otherwise add up frame after frame. The
  // vertical speed stays, so that a fall can build up.
  Stop();
}

void CharacterMovement::UpdateGravity() {
  const Vec3 position = GetTransform().Position();
  grounded_ = !jumped_ && position.y <= kGroundTolerance;
  if (grounded_) {
    movement_.y = 0;
    if (position.y != 0) GetTransform().SetPosition(Flattened(position));
  } else {
    // With the default gravity and a frame of 0.02 s, a jump of 20 drops to 18 and lifts the
    // object 0.36, past the 0.1 tolerance, so the next frame still finds it airborne.
    movement_.y -= gravity * Time::Delta();
    jumped_ = false;
  }
}

void CharacterMovement::ReadTouch() {
  if (input::Touches().empty()) {
    steering_ = Vec2(0);
    return;
  }
  const Touch& touch = input::Touches().front();
  if (touch.phase == TouchPhase::Began) {
    touchOrigin_ = touch.position;
  } else if (touch.phase == TouchPhase::Moved && touchOrigin_.x >= 0) {
    const Vec2 delta = touch.position - touchOrigin_;
    // Only the axis dragged farther is changed: a drag of (30, -50) sets y to -1 and leaves x as
    // an earlier move set it.
    const int axis = std::abs(delta.x) > std::abs(delta.y) ? 0 : 1;
    steering_[axis] = delta[axis] > 0 ? 1 : -1;
  } else if (touch.phase == TouchPhase::Ended) {
    steering_ = Vec2(0);
  }
  NavAgent().Enable();
}

void CharacterMovement::UpdateInput() {
  AutoRotate = true;
  ReadTouch();
  if (steering_ == Vec2(0)) return Stop();
  targetDir_ = Normalized(CameraRelativeDirection(MovementCamera, steering_));
  // Only the horizontal part is replaced, so steering doesn't reset a jump or a fall.
  movement_ = Flattened(WalkVelocity(targetDir_)) + kUp * movement_.y;
}

void CharacterMovement::Glide() {
  const Vec3 position = GetTransform().Position();
  if (Distance(position, TargetPosition) < kArrivalDistance) return;
  GetTransform().SetPosition(SmoothDamp(position, TargetPosition, Velocity, Damping, Time::Delta()));
  CharaCtrl()->SetEnabled(false);
}

void CharacterMovement::FeedAnimation() {
  Actor& actor = GetActor();
  const Handle<Animator> animator = actor.ActorAnimator();
  if (!animator || !animator->Object().ActiveSelf() || !actor.Chara() || !NavAgent().AgentEnabled()) return;
  Velocity.y = 0;
  actor.Chara()->AnimationMgr().SetMoveSpeed(Length(Velocity));
}

void CharacterMovement::AddMovementJob(Vec3 moveTarget, float duration, float speed, float distance, bool isTeleport) {
  if (duration <= 0 && speed <= 0 && distance <= 0 && !isTeleport) return;
  Job::Kill(movementJob_);
  movementJob_ = Job::Make(MovementJob(moveTarget, duration, speed, distance, isTeleport));
}

float CharacterMovement::SlideTowards(Vec3 moveTarget, float step) {
  const Vec3 from = GetTransform().Position();
  // The probe runs at height 1, but the object keeps its own height: the mesh decides only x and
  // z.
  const Vec3 probe = MoveTowards({from.x, kSlideProbeHeight, from.z}, moveTarget, step);
  const std::optional<Vec3> ground = Navigation::NearestPoint(probe, kSlideMeshReach);
  if (!ground) return 0;
  const Vec3 to(ground->x, from.y, ground->z);
  GetTransform().SetPosition(to);
  return Distance(from, to);
}

Routine CharacterMovement::MovementJob(Vec3 moveTarget, float duration, float speed, float distance, bool isTeleport) {
  const auto remaining = [&] { return Distance(GetTransform().Position(), moveTarget); };
  if (NavAgent().AgentEnabled()) NavAgent().Disable();

  if (isTeleport) {
    Teleport(moveTarget);
  } else {
    // The units don't match, but skills are tuned to this limit.
    const float timeLimit = duration > 0 ? std::max(speed, remaining() / duration) : 0;
    float time = 0;
    float moved = 0;
    while (true) {
      moved += SlideTowards(moveTarget, speed * Time::Delta());
      time += Time::Delta();
      if (remaining() < kArrivalDistance) break;
      if ((timeLimit > 0 && time > timeLimit) || (distance > 0 && moved > distance)) break;
      co_await NextFrame();
    }
  }

  while (!grounded_) co_await NextFrame();
  const Ref<Character>& chara = GetActor().Chara();
  // A character still in a skill keeps its agent off after the slide.
  if (chara && !chara->CurrentSkill()) NavAgent().Enable();
}

void CharacterMovement::Teleport(Vec3 moveTarget) {
  const Vec3 from = GetTransform().Position();
  // Tries the full distance first and comes back 1 at a time, taking the first spot with mesh
  // within reach. From 3.5 away it tries 3.5, 2.5 and 1.5; if none has ground, the object stays
  // where it is.
  for (float reach = Distance(from, moveTarget); reach > kTeleportStep; reach -= kTeleportStep) {
    if (const auto ground = Navigation::NearestPoint(MoveTowards(from, moveTarget, reach), kTeleportStep)) {
      return GetTransform().SetPosition(*ground);
    }
  }
}

}  // namespace tavu
