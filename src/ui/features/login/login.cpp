/*
 * Shows the login page and runs one of two ways in. With a platform in use, OnStart hides the
 * guest controls and turns to the platform straight away, and the platform's events then show or
 * hide the login button. Without one, the button logs the player in as a guest and the page
 * closes.
 */
#include "data/conditions/message_ids.h"
#include "game/events.h"
#include "net/platform_manager.h"
#include "shell/game_debug.h"
#include "shell/game_manager.h"
#include "ui/features/login/login_scene.h"
#include "ui/features/login/login_support.h"

namespace tavu {
namespace {

class UIBinderLogin : public UIBinder {
 public:
  enum Event { Guset4Login = 3, ClearLocalData4Login = 4, Cheat4Login = 5 };

  void OnStart() override {
    onUpdateName(Btn_ClearData, kClearData);
    onUpdateTxt(Txt_Provider1, kProvider1);
    onUpdateTxt(Txt_Provider2, kProvider2);
    onUpdateTxt(Txt_Login, kPlayAsGuest);
    onUpdateTxt(Txt_Copyright, CopyrightLine());
    onUpdateTxt(Txt_Version, std::string(GameManager::ClientVersion));
    onUpdateState(Txt_Login, UIStateType::Enable);
    onUpdateState(Obj_Providers, UIStateType::Hide);
    if (PlatformManager::Instance().UsePlatform()) StartPlatformLogin();
  }

  void LoginByAnonymous() {
    onUpdateState(Btn_Login, UIStateType::Disable);
    UIScene_Login::Instance().LoginByAnonymous();
    Close();
  }

  static void ClearLocalData() {
    AskThen(kClearDataQuestion, [] { UIScene_Login::Instance().ClearLocalAccountData(); });
  }

  // Does nothing unless exactly three thresholds are configured. The number reached, modulo 3,
  // becomes CheatOpen: with 5, 10 and 15, the fifth tap sets 1, the tenth sets 2, and the
  // fifteenth sets 0 and restarts the count.
  void Cheat() {
    constexpr int kThresholds = 3;
    const std::vector<int>& taps = Deployment::Current().developerTaps;
    if (std::ssize(taps) != kThresholds) return;
    // The capture raises the counter once for each tap, not once for each threshold compared.
    const int reached = std::ranges::count_if(taps, [count = ++cheatCount_](int needed) { return count >= needed; });
    if (reached > 0) GameDebug::CheatOpen = reached % kThresholds;
    if (reached == kThresholds) cheatCount_ = 0;
  }

  // Success hides the button, while a failed login brings it back for another try. A failed token
  // check shows it again too.
  void OnGamePlatformLogin(int result) { onUpdateState_ShowOrHide(Btn_Login, !IsSdkLoginSuccess(result)); }
  void OnCheckTokenFail() { onUpdateState(Btn_Login, UIStateType::Show); }

 private:
  enum Slot {
    Txt_Provider1 = 1,
    Txt_Provider2 = 2,
    Txt_Login = 3,
    Obj_GuestHint = 4,
    Obj_GuestTools = 5,
    Btn_Login = 6,
    Txt_Copyright = 7,
    Txt_Version = 8,
    Btn_ClearData = 9,
    Obj_Providers = 10,
  };
  static constexpr MessageId kProvider1{4583};
  static constexpr MessageId kProvider2{4584};
  static constexpr MessageId kPlayAsGuest{4585};
  static constexpr MessageId kClearDataQuestion{4600};
  static constexpr MessageId kClearData{9520};

  void StartPlatformLogin() {
    onUpdateState(Obj_GuestTools, UIStateType::Hide);
    onUpdateState(Obj_GuestHint, UIStateType::Hide);
    onUpdateState(Btn_Login, UIStateType::Show);
    onUpdateTxt(Txt_Login, Messages::kLogIn);
    PlatformManager& platform = PlatformManager::Instance();
    // A session that is still logged in is ended here, not reused.
    if (platform.CurrentPlugin()->Logined) {
      platform.Logout();
    } else {
      platform.Login();
    }
  }

  int cheatCount_ = 0;
};

// The same button serves both ways in, so the choice is made at the press.
void OnGuestLogin(UIBinderLogin& login) {
  if (PlatformManager::Instance().UsePlatform()) return PlatformManager::Instance().Login();
  login.LoginByAnonymous();
}

}  // namespace

void RegisterLoginPage(UIHandler& handlers) {
  handlers.Panel<UIBinderLogin>(UIPanelType::Login)
      .On(UIBinderLogin::Guset4Login, OnGuestLogin)
      .On(UIBinderLogin::ClearLocalData4Login, &UIBinderLogin::ClearLocalData)
      .On(UIBinderLogin::Cheat4Login, &UIBinderLogin::Cheat)
      .Listen(Events::GamePlatformLogin, &UIBinderLogin::OnGamePlatformLogin)
      .Listen(Events::GamePlatformCheckTokenFail, &UIBinderLogin::OnCheckTokenFail);
}

}  // namespace tavu
