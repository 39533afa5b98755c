#include "ui/features/battle/hud/overhead.h"

#include "game/actors/actor.h"
#include "game/actors/camera/camera_character.h"
#include "game/actors/camera/camera_manager.h"

namespace tavu {

std::optional<float> OverheadScale(Handle<Actor> actor) {
  const Handle<CameraManager> cameras = CameraManager::Existing();
  if (!actor || !actor->Object().ActiveSelf() || !cameras || !cameras->MainCamera()) return std::nullopt;
  const CameraCharacter& camera = *cameras->MainCamera();
  const float usualDistance = camera.ToTargetDistance();
  if (usualDistance <= 0) return std::nullopt;
  return Distance(actor->Position(), camera.GetTransform().Position()) / usualDistance;
}

}  // namespace tavu
