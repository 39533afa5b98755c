#pragma once

#include "engine/scene/component.h"

namespace tavu {

class Camera;

/// Moves its object with the keyboard, through everything.
class RigidCharMovement final : public Component {
  TAVU_REFLECTED(RigidCharMovement);

  float moveSpeed = 0;
  /// The main camera unless set.
  Handle<Camera> MovementCamera;

 private:
  void Update() override;
};

/// A parallax layer: it shifts sideways by a share of the camera's x.
class MoveWithCamera final : public Component {
  TAVU_REFLECTED(MoveWithCamera);

  void SetCam(Handle<SceneObject> cam) { cam_ = cam; }
  void UpdatePosition();

  float moveRate = 0;

 private:
  void OnCreated() override { originPos_ = GetTransform().LocalPosition(); }

  Vec3 originPos_{0, 0, 0};
  Handle<SceneObject> cam_;
};

}  // namespace tavu
