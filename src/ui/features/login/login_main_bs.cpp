/*
 * The account-and-password panel, which UIScene_Login::LoginPanel picks while the build is under
 * review. Two input events store the account and the password in the binder. The login event
 * checks that both are there, runs the version check and then sends them with the device id.
 */
#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "net/platform_manager.h"
#include "protocol/requests.h"
#include "ui/features/login/login_scene.h"
#include "ui/features/login/login_support.h"

namespace tavu {
namespace {

class UIBinderLoginMain_BS : public UIBinder {
 public:
  enum Event { Usr_LoginMain_BS = 1, Psw_LoginMain_BS = 2, Guset_LoginMain_BS = 3 };

  void OnStart() override {
    onUpdateTxt(Txt_Account, kAccount);
    onUpdateTxt(Txt_Password, kPassword);
    onUpdateName(Btn_Login, Messages::kLogIn);
    onUpdateTxt(Txt_Copyright, CopyrightLine());
    onUpdateTxt(Txt_Version, "1.0");
  }

  void SetUsr(const std::string& usr) { usr_ = usr; }
  void SetPsw(const std::string& psw) { psw_ = psw; }

  void Login() {
    if (usr_.empty() || psw_.empty()) {
      return UIHub::LoadCheckDialog_Notify(DataParserHelper::getMessage(kIncomplete), {});
    }
    // Both texts are copied into the callback, because an update dialog may delay it until after
    // the panel has gone. If an update is forced, the callback doesn't run and no login is sent.
    // Passing the URL here skips the search for the channel's own one.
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

void RegisterLoginMain_BS(UIHandler& handlers) {
  handlers.Panel<UIBinderLoginMain_BS>(UIPanelType::LoginMain_BS)
      .On(UIBinderLoginMain_BS::Usr_LoginMain_BS, &UIBinderLoginMain_BS::SetUsr)
      .On(UIBinderLoginMain_BS::Psw_LoginMain_BS, &UIBinderLoginMain_BS::SetPsw)
      .On(UIBinderLoginMain_BS::Guset_LoginMain_BS, &UIBinderLoginMain_BS::Login);
}

}  // namespace tavu
