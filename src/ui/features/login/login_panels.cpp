#include "data/prototype_storage.h"
#include "net/platform_manager.h"
#include "protocol/requests.h"
#include "shell/game_debug.h"
#include "shell/game_manager.h"
#include "shell/time_watcher.h"
#include "shell/while_alive.h"
#include "ui/features/lobby/game_entry.h"
#include "ui/features/login/login_scene.h"
#include "ui/features/login/login_support.h"

namespace tavu {
namespace {

constexpr MessageId kLogIn{4990};

class UIBinderIntroMain : public UIBinder {
 public:
  void OnMovieFinished() {
    UIScene_Login::Instance().OnEnter();
    UIHub::LoadUI(UIPanelType::SplashMain);
    Close();
  }
};

class UIBinderSplashMain : public UIBinder {
 public:
  void OnStart() override {
    const Handle<GameEntry> entry = GameEntry::Instance();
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

class UIBinderLoginBg : public UIBinder {
 public:
  void ShowLogo(bool isCreating) { onUpdateState_ShowOrHide(Obj_Logo, !isCreating); }

 private:
  enum Slot { Obj_Logo = 1 };
};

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

  void LogIn() {
    if (PlatformManager::Instance().UsePlatform()) return PlatformManager::Instance().Login();
    onUpdateState(Btn_Login, UIStateType::Disable);
    UIScene_Login::Instance().LoginByAnonymous();
    Close();
  }

  static void ClearLocalData() {
    AskThen(kClearDataQuestion, [] { UIScene_Login::Instance().ClearLocalAccountData(); });
  }

  void Cheat() {
    constexpr int kThresholds = 3;
    const std::vector<int>& taps = Deployment::Current().developerTaps;
    if (std::ssize(taps) != kThresholds) return;
    const int reached = std::ranges::count_if(taps, [count = ++cheatCount_](int needed) { return count >= needed; });
    if (reached > 0) GameDebug::CheatOpen = reached % kThresholds;
    if (reached == kThresholds) cheatCount_ = 0;
  }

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
    onUpdateTxt(Txt_Login, kLogIn);
    PlatformManager& platform = PlatformManager::Instance();
    if (platform.CurrentPlugin()->Logined) {
      platform.Logout();
    } else {
      platform.Login();
    }
  }

  int cheatCount_ = 0;
};

class UIBinderLoginMain_BS : public UIBinder {
 public:
  enum Event { Usr_LoginMain_BS = 1, Psw_LoginMain_BS = 2, Guset_LoginMain_BS = 3 };

  void OnStart() override {
    onUpdateTxt(Txt_Account, kAccount);
    onUpdateTxt(Txt_Password, kPassword);
    onUpdateName(Btn_Login, kLogIn);
    onUpdateTxt(Txt_Copyright, CopyrightLine());
    onUpdateTxt(Txt_Version, "1.0");
  }

  void SetUsr(const std::string& usr) { usr_ = usr; }
  void SetPsw(const std::string& psw) { psw_ = psw; }

  void Login() {
    if (usr_.empty() || psw_.empty()) {
      return UIHub::LoadCheckDialog_Notify(DataParserHelper::getMessage(kIncomplete), {});
    }
    UIScene_Login::VersionCheck(PrototypeStorage::Instance().s_server_setting->download_url, [usr = usr_, psw = psw_] {
      Protocol_login::LoginAccount(usr, psw, PlatformManager::Instance().DeviceId());
    });
  }

 private:
  enum Slot { Txt_Account = 1, Txt_Password = 2, Btn_Login = 3, Txt_Copyright = 4, Txt_Version = 5 };
  static constexpr MessageId kAccount{4991};
  static constexpr MessageId kPassword{4992};
  static constexpr MessageId kIncomplete{4993};

  std::string usr_;
  std::string psw_;
};

}  // namespace

void RegisterLoginPanels(UIHandler& handlers) {
  handlers.Panel<UIBinderIntroMain>(UIPanelType::IntroMain)
      .Listen("game_movie_play_finished", &UIBinderIntroMain::OnMovieFinished);
  handlers.Panel<UIBinderSplashMain>(UIPanelType::SplashMain);
  handlers.Panel<UIBinderLoginBg>(UIPanelType::LoginBg)
      .Listen("UI_Chara-CreateEnterOrExit", &UIBinderLoginBg::ShowLogo);
  handlers.Panel<UIBinderLogin>(UIPanelType::Login)
      .On(UIBinderLogin::Guset4Login, &UIBinderLogin::LogIn)
      .On(UIBinderLogin::ClearLocalData4Login, &UIBinderLogin::ClearLocalData)
      .On(UIBinderLogin::Cheat4Login, &UIBinderLogin::Cheat)
      .Listen("game_platform_login", &UIBinderLogin::OnGamePlatformLogin)
      .Listen("game_platform_check_token_fail", &UIBinderLogin::OnCheckTokenFail);
  handlers.Panel<UIBinderLoginMain_BS>(UIPanelType::LoginMain_BS)
      .On(UIBinderLoginMain_BS::Usr_LoginMain_BS, &UIBinderLoginMain_BS::SetUsr)
      .On(UIBinderLoginMain_BS::Psw_LoginMain_BS, &UIBinderLoginMain_BS::SetPsw)
      .On(UIBinderLoginMain_BS::Guset_LoginMain_BS, &UIBinderLoginMain_BS::Login);
}

}  // namespace tavu
