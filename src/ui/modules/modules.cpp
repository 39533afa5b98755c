/*
 * Registers the component types of the interface's modules and previews, and fills in the hooks
 * through which other code asks about guides, cutscenes and model cameras. The hooks are callables
 * and hold no module themselves.
 */
#include "ui/modules/modules.h"

#include "engine/core/reflect.h"
#include "engine/platform/input.h"
#include "game/account/account.h"
#include "shell/notify_mgr.h"
#include "ui/events.h"
#include "ui/framework/ui_handler.h"
#include "ui/framework/ui_hooks.h"
#include "ui/modules/cutscene/cutscene_panel.h"
#include "ui/modules/cutscene/module_cutscene.h"
#include "ui/modules/efx_particle.h"
#include "ui/modules/guide/guide_rules.h"
#include "ui/modules/guide/guide_views.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/module_bubble.h"
#include "ui/modules/module_camera.h"
#include "ui/modules/module_travel.h"
#include "ui/modules/preview/character_stage.h"
#include "ui/modules/preview/model_camera.h"
#include "ui/modules/preview/model_config.h"
#include "ui/modules/preview/preview_image.h"

namespace tavu {
namespace {

/// Turns the back key into an event.
class Module_Input final : public Component {
  TAVU_REFLECTED(Module_Input);

 private:
  void Update() override {
    if (input::KeyPressed(Key::Escape)) NotifyMgr::Broadcast(Events::ModuleInputKeyEscape);
  }
};

TAVU_REFLECT(Module_Input, Component);

// Looks the module up anew at each call, so the hook can be set before the module exists: it
// answers false while `Instance()` is empty.
template <class Module>
bool IsPlaying() {
  return Module::Instance() && Module::Instance()->isPlaying();
}

void SetHooks() {
  UIHooks& hooks = UIHooks::Get();
  hooks.isGuidePlaying = IsPlaying<Module_Guide>;
  hooks.isCutscenePlaying = IsPlaying<Module_Cutscene>;
  hooks.checkIsGuiding = UIFeatureModule_Guide::CheckIsGuiding;
  hooks.addDelayShowUI = UIFeatureModule_Guide::AddDelayShowUI;
  // Callers get the camera by its `IModelCamera` interface, so they need not know the component
  // that `Create` makes.
  hooks.createModelCamera = [](int modelID) {
    return ModelUICamera_New::Create(modelID)->GetComponent<IModelCamera>();
  };
  // Gives 0 while there is no guide module, so the account code gets a number at any time.
  AccountHooks::Instance().lastCompletedGuideGroup = [] {
    return Module_Guide::Instance() ? Module_Guide::Instance()->LastCompleteGroupId : 0;
  };
}

}  // namespace

void RegisterModules() {
  RegisterTypes<Module_Camera, Module_Input, CharacterStage, UIRImg, UIEventRedirect, Efx_Particle>();
  RegisterTypes<Module_Guide, GuideDesc, GuideHollow, Module_Cutscene, Module_Bubble, Module_Travel,
                Travel_Efx_Cloud>();
  RegisterTypes<ConfigLoader2, AnimationGroup, ModelManager>();
  RegisterCutscenePanel(UIHandler::Instance());
  SetHooks();
}

}  // namespace tavu
