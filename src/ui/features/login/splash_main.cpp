/*
 * Shows the logo for as long as GameEntry asks, then has the login scene fetch the server data;
 * without a splash it fetches at once.
 */
#include "shell/time_watcher.h"
#include "shell/while_alive.h"
#include "ui/features/lobby/game_entry.h"
#include "ui/features/login/login_scene.h"
#include "ui/features/login/login_support.h"

namespace tavu {
namespace {

class UIBinderSplashMain : public UIBinder {
 public:
  void OnStart() override {
    const Handle<GameEntry> entry = GameEntry::Instance();
    // Seconds become whole milliseconds: 1.5 gives 1500. A missing entry, a splash switched off
    // and a time under one millisecond all end as 0 and start no timer.
    const int milliseconds = entry && entry->isShowSplashByUI ? TruncateToInt(entry->splashUIShowTime * 1000) : 0;
    if (milliseconds <= 0) return UIScene_Login::Instance().GetServerData();
    onUpdateState(Obj_Logo, UIStateType::Show);
    TimeWatcher::Instance().AddWatcher("UI_Login_CheckServer", milliseconds, false,
                                       WhileAlive(this, &UIBinderSplashMain::OnShown), true);
  }

 private:
  enum Slot { Obj_Logo = 1 };

  void OnShown() {
    onUpdateState(Obj_Logo, UIStateType::Hide);
    UIScene_Login::Instance().GetServerData();
  }
};

}  // namespace

void RegisterSplashMain(UIHandler& handlers) { handlers.Panel<UIBinderSplashMain>(UIPanelType::SplashMain); }

}  // namespace tavu
