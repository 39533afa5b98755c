#pragma once

#include "engine/core/reflected.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"

namespace tavu {

class Camera;

/// The lobby's camera rig: it slides sideways as the player drags, coasts after release, and leans with the device.
class CameraControl : public Component {
  TAVU_REFLECTED(CameraControl);

  /// Also restarts the drag from where the finger is now.
  void SetEnable(bool isEnable);
  void ResetMove();

  bool canMove = true;
  /// Slides along its local x, between the two values of `moveRange`.
  Handle<SceneObject> moveCon;
  Vec2 moveRange{0, 0};
  Handle<SceneObject> rotateCon;
  /// Units for each pixel, and the most pixels in a frame, on a screen 720 wide.
  float baseMoveScale = 1.0f / 48;
  float baseSpeedLimit = 120;
  /// The share of its speed that a coasting rig keeps from frame to frame.
  float dampling = 0.83f;

  /// Raised every frame while it works, for the labels that follow the scenery.
  Signal<> OnUpdatePosition;

 protected:
  void OnStarted() override;

 private:
  void Update() override;
  void Slide(float pixels);
  void Tilt();
  /// These give this frame's move in pixels.
  float Drag();
  float Coast();

  bool isEnable_ = true;
  /// The finger went down on something of the interface that it drags, such as a row that scrolls sideways.
  bool heldByInterface_ = false;
  float moveScale_ = 0;
  float speedLimit_ = 0;
  float lastSpeed_ = 0;
  float lastPointerX_ = 0;
  /// Where the measurement of the speed began, and the seconds since.
  float basePointerX_ = 0;
  float baseTimeMove_ = 0;
  Vec3 baseAngles_{0, 0, 0};
};

/// Keeps its object facing the camera.
class Billboard : public Component {
  TAVU_REFLECTED(Billboard);

  void SetRotation();

 private:
  void LateUpdate() override { SetRotation(); }

  Handle<Camera> camera_;
};

}  // namespace tavu
