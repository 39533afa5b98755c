/*
 * Registers the login panels and fills LoginHooks, through which other code reaches the login
 * scene, its first panel and its login check.
 */
#include "ui/features/login/login_panels.h"

#include "engine/core/reflect.h"
#include "ui/features/lobby/game_entry.h"
#include "ui/features/login/login_scene.h"
#include "ui/features/login/login_support.h"
#include "ui/widgets/ui_model_area.h"

namespace tavu {

void RegisterLogin(UIHandler& handlers) {
  RegisterTypes<UIModelArea>();
  LoginHooks& hooks = LoginHooks::Instance();
  // The lambda puts off creating the scene, and with it the subscriptions of its constructor,
  // until a hook is first used.
  hooks.scene = []() -> IScene& { return UIScene_Login::Instance(); };
  hooks.firstPanel = UIScene_Login::LoginPanel;
  hooks.checkToLogin = [] { UIScene_Login::Instance().CheckToLogin(); };
  RegisterIntroMain(handlers);
  RegisterSplashMain(handlers);
  RegisterLoginBg(handlers);
  RegisterLoginPage(handlers);
  RegisterLoginMain_BS(handlers);
  RegisterLoginMain(handlers);
  RegisterSelectServer(handlers);
  RegisterLoginCharaSelect(handlers);
  RegisterCharacterCreation(handlers);
}

}  // namespace tavu
