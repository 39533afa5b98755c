#include "ui/modules/modules.h"

#include "engine/core/reflect.h"
#include "engine/platform/input.h"
#include "shell/notify_mgr.h"
#include "ui/modules/efx_particle.h"
#include "ui/modules/module_camera.h"
#include "ui/modules/preview/character_stage.h"
#include "ui/modules/preview/preview_image.h"

namespace tavu {
namespace {

/// Turns the back key into an event.
class Module_Input final : public Component {
  TAVU_REFLECTED(Module_Input);

 private:
  void Update() override {
    if (input::KeyPressed(Key::Escape)) NotifyMgr::Broadcast("Module_Input_Key-Escape");
  }
};

TAVU_REFLECT(Module_Input, Component);

}  // namespace

void RegisterModules() {
  RegisterTypes<Module_Camera, Module_Input, CharacterStage, UIRImg, UIEventRedirect, Efx_Particle>();
}

}  // namespace tavu
