/*
 * Waits for the movie to finish, then starts the login scene and loads the splash panel before
 * closing the intro, which has done its work by then.
 */
#include "ui/events.h"
#include "ui/features/login/login_scene.h"
#include "ui/features/login/login_support.h"

namespace tavu {
namespace {

class UIBinderIntroMain : public UIBinder {
 public:
  void OnMovieFinished() {
    UIScene_Login::Instance().OnEnter();
    UIHub::LoadUI(UIPanelType::SplashMain);
    Close();
  }
};

}  // namespace

void RegisterIntroMain(UIHandler& handlers) {
  handlers.Panel<UIBinderIntroMain>(UIPanelType::IntroMain)
      .Listen(Events::GameMoviePlayFinished, &UIBinderIntroMain::OnMovieFinished);
}

}  // namespace tavu
