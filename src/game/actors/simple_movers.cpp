/*
 * Moves one object from keyboard axes and shifts another along with a camera.
 */
#include "game/actors/simple_movers.h"

#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "game/actors/character_movement.h"

namespace tavu {

TAVU_REFLECT(RigidCharMovement, Component, moveSpeed, MovementCamera);
TAVU_REFLECT(MoveWithCamera, Component, moveRate);

void RigidCharMovement::Update() {
  const Vec3 way = CameraRelativeDirection(MovementCamera, input::KeyboardAxes());
  // The cap covers the whole vector, so diagonals gain no speed.
  if (way != Vec3(0)) GetTransform().Translate(ClampLength(way, moveSpeed * Time::Delta()));
}

void MoveWithCamera::UpdatePosition() {
  // Measured from the starting position, so nothing accumulates: x 10 at rate 0.5 gives 5.
  if (cam_) GetTransform().SetLocalPosition(originPos_ + kRight * (cam_->GetTransform().Position().x * moveRate));
}

}  // namespace tavu
