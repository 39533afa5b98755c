/*
 * Slides the lobby's rig with the pointer and leans it with the device. Each frame takes its move
 * in pixels from either the drag or the coasting, and `Slide` turns that into units and keeps it
 * in range. The two share `lastSpeed_`, which the drag measures and the coasting uses up. The
 * scale and the speed limit are 0 until `OnStarted` has run.
 */
#include "game/actors/camera/camera_control.h"

#include <cmath>

#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/gui/events.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "game/actors/camera/camera_manager.h"
#include "shell/game_manager.h"

namespace tavu {
namespace {

constexpr float kDesignWidth = 720;
constexpr float kSlowestCoast = 1;
constexpr float kMaxPitch = 1;
constexpr float kMaxYaw = 2;
constexpr float kTiltShareEachFrame = 0.1f;

}  // namespace

TAVU_REFLECT(CameraControl, Component, canMove, moveCon, moveRange, rotateCon, baseMoveScale, baseSpeedLimit, dampling);
TAVU_REFLECT(Billboard, Component);

void CameraControl::OnStarted() {
  const float width = static_cast<float>(GameManager::ScreenWidth());
  // Makes a swipe over the same share of any screen move the rig equally far. With the default
  // values, a screen 1440 wide gets 1/96 unit a pixel and a limit of 240 pixels, which is 2.5
  // units a frame, as on one 720 wide.
  moveScale_ = baseMoveScale * kDesignWidth / width;
  speedLimit_ = baseSpeedLimit * width / kDesignWidth;
  if (rotateCon) baseAngles_ = rotateCon->GetTransform().LocalEulerAngles();
}

void CameraControl::SetEnable(bool isEnable) {
  isEnable_ = isEnable;
  ResetMove();
}

void CameraControl::ResetMove() {
  lastPointerX_ = basePointerX_ = input::PointerPosition().x;
  // A swipe that scrolls a list over the town must not slide the town as well.
  heldByInterface_ = input::PointerHeld() && gui::TakesDrag(input::PointerPosition(), {1, 0});
  baseTimeMove_ = 0;
  lastSpeed_ = 0;
}

void CameraControl::Update() {
  if (!isEnable_) return;
  if (canMove) {
    if (input::PointerPressed()) ResetMove();
    // The frame of the press goes to `Coast`, which moves nothing because `ResetMove` has just
    // cleared the speed. A press held by the interface stays still in the same way.
    Slide(input::PointerHeld() && !input::PointerPressed() && !heldByInterface_ ? Drag() : Coast());
    Tilt();
  }
  OnUpdatePosition.Raise();
}

float CameraControl::Drag() {
  const float x = input::PointerPosition().x;
  // A pointer that goes from 300 to 280 gives +20: the rig moves against the finger, so the
  // scenery goes with it.
  const float move = Clamp(lastPointerX_ - x, -speedLimit_, speedLimit_);
  lastPointerX_ = x;
  // A change of direction starts the measurement again, or the earlier stroke would count against
  // the speed that the rig coasts with.
  if (lastSpeed_ != 0 && (lastSpeed_ < 0) != (move < 0)) {
    baseTimeMove_ = 0;
    basePointerX_ = x;
  }
  baseTimeMove_ += Time::Delta();
  // An average since the measurement began, so one uneven frame before the release has little
  // effect.
  lastSpeed_ = baseTimeMove_ > 0 ? (basePointerX_ - x) / baseTimeMove_ : 0;
  return move;
}

float CameraControl::Coast() {
  const float move = lastSpeed_ * Time::Delta();
  // At 0.83 a speed of 100 pixels a second falls to 83 and then to about 69. Below 1 it is cut to
  // 0, which the multiplying alone would not reach for a long time.
  lastSpeed_ *= dampling;
  if (std::abs(lastSpeed_) < kSlowestCoast) lastSpeed_ = 0;
  return move;
}

void CameraControl::Slide(float pixels) {
  if (!moveCon) return;
  Transform& slide = moveCon->GetTransform();
  // Local y and z are overwritten with 0, so any offset on those axes belongs on a parent.
  slide.SetLocalPosition({Clamp(slide.LocalPosition().x + pixels * moveScale_, moveRange.x, moveRange.y), 0, 0});
}

void CameraControl::Tilt() {
  if (!rotateCon) return;
  Transform& tilt = rotateCon->GetTransform();
  const Vec3 gravity = input::Acceleration();
  const Vec3 goal(baseAngles_.x + Clamp(-gravity.y, -kMaxPitch, kMaxPitch),
                  baseAngles_.y + Clamp(kMaxYaw * gravity.x, -kMaxYaw, kMaxYaw), tilt.Rotation().z);
  Vec3 angles = tilt.LocalEulerAngles();
  // The short way round, or an angle just below 0, which reads as nearly 360, would spin the view.
  for (int axis = 0; axis < 3; ++axis) angles[axis] = LerpAngle(angles[axis], goal[axis], kTiltShareEachFrame);
  tilt.SetLocalEulerAngles(angles);
}

void Billboard::SetRotation() {
  // Uses `Existing`, as `Instance` would create the whole battle rig just to turn a label. The
  // camera found is kept, and looked for again only when the handle is empty.
  if (const auto manager = CameraManager::Existing(); !camera_ && manager && manager->MainCamera()) {
    camera_ = manager->MainCamera()->mainCamera;
  }
  if (!camera_) camera_ = Camera::Main();
  // Takes over the camera's rotation instead of aiming at its position, so all billboards stay
  // parallel to the picture.
  if (camera_) GetTransform().SetRotation(camera_->GetTransform().Rotation());
}

}  // namespace tavu
