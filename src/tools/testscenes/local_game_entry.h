#pragma once

#include <string>

#include "engine/core/routine.h"
#include "engine/scene/component.h"

namespace tavu {

struct StageChangeEventArgs;

/// Starts a map without the login and the lobby: the stage of a named map, and a test controller switched on once the
/// stage has changed. With `initPrototype` the configuration tables and the databases are made ready first.
class LocalGameEntry final : public Component {
  TAVU_REFLECTED(LocalGameEntry);

  void OnStageChangeCallback(const StageChangeEventArgs& args);

  std::string mapName = "map_jjc";
  Handle<SceneObject> testController;
  bool initPrototype = false;

 private:
  void OnStarted() override;
  Routine StartUp();
};

}  // namespace tavu
