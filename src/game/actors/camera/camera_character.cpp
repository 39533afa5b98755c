/*
 * Moves the camera rig by one step a frame, with the animator's state deciding which step. The
 * state behaviours call back into the rig. Leaving a level and arriving in one only set triggers,
 * and the arrival's own step sets the trigger that ends it. Positions come from the preset in
 * `currentSetup`, and without one the rig neither follows nor leaves.
 */
#include "game/actors/camera/camera_character.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "game/actors/actor.h"
#include "game/actors/camera/camera_control.h"
#include "game/actors/camera/camera_manager.h"
#include "game/actors/camera/game_scene_manager.h"
#include "game/actors/character_movement.h"
#include "game/actors/local_player.h"
#include "game/ai/ai_base.h"
#include "game/character/animation_hooks.h"
#include "game/character/character.h"
#include "game/modes/game_root.h"

namespace tavu {
namespace {

constexpr std::string_view kToNextLevel = "ToNextLevel";
constexpr std::string_view kArriveNewLevel = "ArriveNewLevel";
constexpr std::string_view kNewLevelArrived = "NewLevelArrived";

constexpr float kStandingSpeed = 0.1f;
constexpr float kNearFoeDistance = 10;
/// From farther off the camera hurries, even to a target that stands.
constexpr float kFarBehindDistance = 10;
constexpr float kArrivalHeight = 100;
constexpr float kArrivalSmoothTime = 0.05f;
constexpr float kArrivedWithin = 0.1f;

// The animator and the rig must sit on the same object, as the result is used without a test.
CameraCharacter& RigOf(Animator& animator) { return *animator.GetComponent<CameraCharacter>(); }

class CameraStateFollow final : public AnimationBehaviour {
  TAVU_REFLECTED(CameraStateFollow);

  void OnStateUpdate(Animator& animator, const StateInfo&) override {
    RigOf(animator).UpdateFollowTarget(CameraManager::Instance().Target);
  }
};

class CameraStateToNextLevel final : public AnimationBehaviour {
  TAVU_REFLECTED(CameraStateToNextLevel);

  void OnStateUpdate(Animator& animator, const StateInfo&) override { RigOf(animator).UpdateToNextLevel(); }
};

class CameraStateArriveNewLevel final : public AnimationBehaviour {
  TAVU_REFLECTED(CameraStateArriveNewLevel);

  void OnStateEnter(Animator& animator, const StateInfo&) override { RigOf(animator).BeginArriveNewLevel(); }
  void OnStateUpdate(Animator& animator, const StateInfo&) override { RigOf(animator).UpdateArriveNewLevel(); }
};

TAVU_REFLECT(CameraStateFollow, AnimationBehaviour);
TAVU_REFLECT(CameraStateToNextLevel, AnimationBehaviour);
TAVU_REFLECT(CameraStateArriveNewLevel, AnimationBehaviour);

}  // namespace

TAVU_REFLECT(CameraCharacter, Component, mainCamera, Listener, ZoomRate);

// The camera states are in this file's unnamed namespace, so they can be named for registration
// only here.
void RegisterCamera() {
  RegisterTypes<Billboard, CameraCharacter, CameraControl, CameraManager, CameraStateArriveNewLevel, CameraStateFollow,
                CameraStateToNextLevel, GameSceneManager, ScreenShake, ShakeEffect>();
}

Handle<Animator> CameraCharacter::CameraAnimator() const { return GetComponent<Animator>(); }

// Without a preset the distance is 0, which puts the following position on the target itself.
float CameraCharacter::ToTargetDistance() const {
  return currentSetup ? currentSetup->GetDistanceToTarget() + currentSetup->ZoomOffset(ZoomRate) : 0;
}

// Steps back from the target along the view direction, which keeps the target in the middle of the
// picture. It relies on the rig's rotation being set already.
Vec3 CameraCharacter::FollowPosition(const SceneObject& target) const {
  return target.GetTransform().Position() - GetTransform().Forward() * ToTargetDistance();
}

void CameraCharacter::TeleportFollowTarget(Handle<SceneObject> target) {
  if (target) GetTransform().SetPosition(FollowPosition(*target));
}

void CameraCharacter::EnableCamera(bool flag) {
  if (mainCamera) mainCamera->SetEnabled(flag);
  if (Listener) Listener->SetActive(flag);
}

void CameraCharacter::UpdateFollowTarget(Handle<SceneObject> target) {
  if (!currentSetup) return;
  const CameraSetup& setup = *currentSetup;
  // Must come before `FollowPosition`, which reads the forward direction that this sets.
  GetTransform().SetRotation(setup.Rotation());
  if (CameraManager::Instance().DebugCameraSetup && mainCamera) {
    mainCamera->field_of_view = setup.fov;
    setup.SetupCameraClipDistanceByLayer(*mainCamera);
  }
  if (!target) return;

  Vec3 goal = FollowPosition(*target);
  bool isLeaning = false;
  if (const Handle<Actor> actor = target->GetComponent<Actor>(); actor && actor->Chara()) {
    // `LookAhead` reads the movement without a test, so the camera holds its place until the
    // character has one.
    if (!actor->Chara()->Movement()) return;
    const auto [direction, step] = LookAhead(*actor->Chara());
    // The lean is smoothed apart from the position, with a velocity of its own, so that a
    // character who turns round swings the goal over gradually instead of making it jump.
    offset_ = SmoothDamp(offset_, direction * step, offsetVelocity_, setup.dampOffset, Time::Delta());
    goal += offset_;
    isLeaning = direction != Vec3(0);
  }
  const Vec3 position = GetTransform().Position();
  // A goal 12 away is approached with `dampMoving` even if the character stands. One 8 away gets
  // that only while the camera leans.
  const bool hurries = isLeaning || Distance(position, goal) > kFarBehindDistance;
  TargetPos = goal;
  GetTransform().SetPosition(
      SmoothDamp(position, goal, velocity_, hurries ? setup.dampMoving : setup.dampStanding, Time::Delta()));
}

// A character who stands near a living foe has no velocity to lean along, so the view leans the
// way he faces, and farther for a bigger foe: a `ScaleSize` of 2 doubles the step. In other cases
// it leans along the movement on the ground. The caller must have checked the preset and the
// movement.
std::pair<Vec3, float> CameraCharacter::LookAhead(Character& chara) const {
  const Vec3 velocity = chara.Movement()->Velocity;
  if (Length(velocity) < kStandingSpeed && chara.AI()) {
    const Ref<Character> foe = chara.AI()->Target();
    if (foe && foe->OwnerActor && !foe->IsDead() && Distance(chara.Position(), foe->Position()) < kNearFoeDistance) {
      return {Normalized(Flattened(chara.Forward())), currentSetup->forwardStepBattle * foe->ScaleSize};
    }
  }
  return {Normalized(Flattened(velocity)), currentSetup->forwardStep};
}

void CameraCharacter::LeaveLevel(bool rebirth) {
  CameraAnimator()->SetTrigger(kToNextLevel);
  passedTime_ = 0;
  rebirth_ = rebirth;
  CameraManager::Instance().OnTravel.Raise(rebirth ? TravelEffect::Rebirth : TravelEffect::NextLevel);
}

void CameraCharacter::UpdateToNextLevel() {
  if (!currentSetup) return;
  // The speed grows with the square of the time since leaving. With a preset speed of 2 the rig
  // makes 2 units a second after one second and 18 after three. The sign alone tells a fall from a
  // rise.
  const float upwards = rebirth_ ? currentSetup->rebirthSpeed : -currentSetup->toNextLevelSpeed;
  GetTransform().Translate(kUp * (Time::Delta() * upwards * passedTime_ * passedTime_));
  passedTime_ += Time::Delta();
}

void CameraCharacter::PlayArriveNewLevel() {
  CameraManager& manager = CameraManager::Instance();
  const GameModeType mode = GameRoot::CurrentModeType();
  if (mode != GameModeType::MazeAdventure) manager.OnTravel.Raise(TravelEffect::Arrive);
  // The preset is in place before the trigger is set, so the arrival's steps already measure with
  // the new mode's distance and rotation.
  manager.SetupCameraByGameMode(mode);
  CameraAnimator()->SetTrigger(kArriveNewLevel);
  // Triggers left over from leaving the last level, or from an earlier arrival, must not carry the
  // animator out of the new state.
  CameraAnimator()->ResetTrigger(kToNextLevel);
  CameraAnimator()->ResetTrigger(kNewLevelArrived);
}

void CameraCharacter::BeginArriveNewLevel() {
  const Handle<SceneObject> player = LocalPlayerObject();
  if (!player) return;
  passedTime_ = 0;
  // Only the starting point is set here. `UpdateArriveNewLevel` then brings the rig down from 100
  // units above the following position.
  GetTransform().SetPosition(FollowPosition(*player) + kUp * kArrivalHeight);
}

void CameraCharacter::UpdateArriveNewLevel() {
  const GameModeType mode = GameRoot::CurrentModeType();
  if (mode == GameModeType::None) return;
  Vec3 goal(0);
  if (mode == GameModeType::MazeAdventure) {
    // The room's target is the camera's own place, so there is no stepping back from it as there
    // is from the player.
    if (const auto room = CameraManager::Instance().MazeCameraTarget) goal = room->GetTransform().Position();
  } else if (const Handle<SceneObject> player = LocalPlayerObject()) {
    goal = FollowPosition(*player);
  } else {
    return;
  }
  // The velocity starts from zero in each frame, so a step depends only on the distance left and
  // the frame's time, and the descent slows as it nears the goal.
  Vec3 fromRest(0);
  GetTransform().SetPosition(SmoothDamp(GetTransform().Position(), goal, fromRest, kArrivalSmoothTime, Time::Delta()));
  // Smoothing closes in on the goal without landing exactly on it, hence the tolerance. Only the
  // height is compared.
  if (std::abs(GetTransform().Position().y - goal.y) < kArrivedWithin) CameraAnimator()->SetTrigger(kNewLevelArrived);
}

}  // namespace tavu
