/*
 * Hands out the battle's camera once one is set, and until then the default camera, with a warning
 * in the log. Setting a battle camera switches the default one's object off, and `ResetDefault`
 * switches it on again.
 */
#include "ui/modules/module_camera.h"

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/render/camera.h"
#include "game/actors/camera/camera_manager.h"

namespace tavu {

TAVU_REFLECT(Module_Camera, Component, defaultCamera);

Handle<Camera> Module_Camera::GetCurCamera() const {
  if (lobbyBattleCamera_) return lobbyBattleCamera_;
  LogWarning("!!!!!!!!!!!!!!!!!!!!!!!!!! can't find battle main camera !!!");
  return defaultCamera;
}

void Module_Camera::SetLobbyBattleCamera(Handle<Camera> newCamera) {
  if (defaultCamera) defaultCamera->Object().SetActive(false);
  lobbyBattleCamera_ = newCamera;
}

void Module_Camera::ResetDefault() {
  if (lobbyBattleCamera_) CameraManager::Instance().SetActive(false, true);
  if (defaultCamera) defaultCamera->Object().SetActive(true);
}

}  // namespace tavu
