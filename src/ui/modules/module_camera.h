#pragma once

#include "engine/scene/component.h"
#include "engine/scene/singleton.h"

namespace tavu {

class Camera;

/// Knows the camera that labels over the 3D scene are placed by.
class Module_Camera : public Component {
  TAVU_REFLECTED(Module_Camera);

  /// Empty if there is none.
  static Handle<Module_Camera> Instance() { return Singleton<Module_Camera>::Registered(); }

  Handle<Camera> GetCurCamera() const;
  void SetLobbyBattleCamera(Handle<Camera> newCamera);
  void ResetDefault();

  /// Of the interface's scene, until the lobby brings the battle's.
  Handle<Camera> defaultCamera;

 private:
  void OnCreated() override { Singleton<Module_Camera>::Register(*this); }

  Handle<Camera> lobbyBattleCamera_;
};

}  // namespace tavu
