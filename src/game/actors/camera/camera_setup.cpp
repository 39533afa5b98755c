/*
 * Picks a preset's camera distances for the screen's shape, turns a zoom rate into added distance,
 * and limits how far one layer is drawn.
 */
#include "game/actors/camera/camera_setup.h"

#include <algorithm>

#include "engine/core/reflect.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"

namespace tavu {

TAVU_REFLECT(CameraSetup, void, angleX, angleY, angleZ, distanceToTarget, distanceToTargetMax, distanceToTargetExtra,
             distanceExtraThreshold, fov, smallObjectClipDistance, pinchZoomSpeed, dampMoving, dampStanding, dampOffset,
             forwardStep, forwardStepBattle, toNextLevelSpeed, rebirthSpeed, listenerDistance, listenerDistanceX,
             listenerDistanceZ, bubbleOffsetRate);

float CameraSetup::DistanceOnThisScreen(float usual) const {
  const bool isNarrow = distanceExtraThreshold > screen::Size().x / screen::Size().y;
  return isNarrow && distanceToTargetExtra > 0 ? distanceToTargetExtra : usual;
}

float CameraSetup::ZoomOffset(float zoomRate) const {
  // With the default 12 and 20, zoom rate 0.5 gives 4. On a narrow screen with an extra distance
  // both ends are equal, so the offset is 0.
  return std::max(0.0f, GetDistanceToTargetMax() - GetDistanceToTarget()) * zoomRate;
}

void CameraSetup::SetupCameraClipDistanceByLayer(Camera& camera) const {
  const int layer = Layers::Find("ClipNear");
  if (layer <= 0 || camera.layer_cull_distances[layer] == smallObjectClipDistance) return;
  // Resets the other layers' distances as well.
  camera.layer_cull_distances = {};
  camera.layer_cull_distances[layer] = smallObjectClipDistance;
}

}  // namespace tavu
