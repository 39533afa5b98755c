#pragma once

#include "engine/core/math.h"
#include "engine/core/reflected.h"

namespace tavu {

class Camera;

/// A camera preset. Angles are degrees, and the `damp` values are smoothing times in seconds.
struct CameraSetup {
  TAVU_REFLECTED_STRUCT(CameraSetup);

  /// At zoom rate 0 and 1. A narrow screen gets the extra distance for both, if there is one.
  float GetDistanceToTarget() const { return DistanceOnThisScreen(distanceToTarget); }
  float GetDistanceToTargetMax() const { return DistanceOnThisScreen(distanceToTargetMax); }
  /// How much farther than `GetDistanceToTarget` the camera is at that zoom rate.
  float ZoomOffset(float zoomRate) const;
  Quat Rotation() const { return FromEuler({angleX, angleY, angleZ}); }
  void SetupCameraClipDistanceByLayer(Camera& camera) const;

  float angleX = 60;
  float angleY = -45;
  float angleZ = 0;
  float distanceToTarget = 12;
  float distanceToTargetMax = 20;
  float distanceToTargetExtra = 0;
  /// The width over height below which a screen is narrow.
  float distanceExtraThreshold = 0.5f;
  float fov = 70;
  /// How far the layer "ClipNear" is drawn.
  float smallObjectClipDistance = 25;
  /// Zoom rate for each pixel of a pinch.
  float pinchZoomSpeed = 0.1f;
  float dampMoving = 0.05f;
  float dampStanding = 0.1f;
  float dampOffset = 0.2f;
  /// The look-ahead while travelling, and towards a near foe (times its scale).
  float forwardStep = 0.5f;
  float forwardStepBattle = 1;
  /// How fast the camera drops at a level's end, and rises at a rebirth.
  float toNextLevelSpeed = 20;
  float rebirthSpeed = 40;
  /// The audio listener's height above the ground, and its offset from the target.
  float listenerDistance = 15;
  float listenerDistanceX = 0;
  float listenerDistanceZ = 0;
  /// Scales the offset of speech bubbles.
  float bubbleOffsetRate = 1;

 private:
  float DistanceOnThisScreen(float usual) const;
};

}  // namespace tavu
