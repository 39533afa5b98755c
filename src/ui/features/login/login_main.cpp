/*
 * Shows the chosen server with its status and takes the player on to character selection or
 * creation. Start checks that the server is open and requests the account's characters, and the
 * reply decides which panel follows. A server chosen in SelectServer comes back as a successful
 * ServerServerSelect, which fills the texts again. While the panel is open, a key in TD::val keeps
 * UIScene_Login from opening another one for an account without characters.
 */
#include "data/data_manager.h"
#include "data/data_storage.h"
#include "data/game_variant.h"
#include "game/account/account_manager.h"
#include "game/rules/login/account_rules.h"
#include "net/platform_manager.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "shell/game_manager.h"
#include "ui/events.h"
#include "ui/features/login/login_scene.h"
#include "ui/features/login/login_support.h"

namespace tavu {
namespace {

class UIBinderLoginMain : public UIBinder {
 public:
  enum Event { DoStart_LoginMain = 1, DoCancel_LoginMain = 2, ChangeServer_LoginMain = 3 };

  void OnStart() override {
    TD::val.Set(UIScene_Login::kLoginMainOpenKey, 1);
    UpdateSelectedServer();
    if (ChannelHidesBackButton()) onUpdateState(Btn_Back, UIStateType::Hide);
    // The health notice stays visible only when the distribution's language is CHS.
    if (PlatformManager::Instance().DisData().languageType != NqLanguageType::CHS) {
      onUpdateState(Obj_HealthNotice, UIStateType::Hide);
    }
  }

  void OnEnd() override { TD::val.Remove(UIScene_Login::kLoginMainOpenKey); }

  // Runs at opening and again after each successful server choice. Config and status are looked up
  // separately, so if one is missing the other still shows.
  void UpdateSelectedServer() {
    onUpdateTxt(Txt_Copyright, CopyrightLine());
    onUpdateTxt(Txt_Version, std::string(GameManager::ClientVersion));
    onUpdateName(Btn_Start, kStart);
    onUpdateName(Btn_Back, kBack);
    onUpdateTxt(Txt_Change, kChange);
    const int id = ProtocolManager::server_id();
    if (const auto server = UIFeatureAccount::GetServerConfigByServerId(id)) onUpdateTxt(Txt_Server, server->name);
    if (UIFeatureAccount::GetServerStatInfoByServerId(id)) {
      onUpdateTxt(Txt_Status, UIFeatureAccount::GetServerStatStringByServerId(id));
      onUpdateImg(Img_Status, UIFeatureAccount::GetServerStatBgByServerId(id));
    }
  }

  void Login() {
    // CheckServerOpen has already told the player when the server is closed, so nothing more is
    // shown here.
    if (!CheckServerOpen(ProtocolManager::server_id())) return;
    // Cleared before the request, so that an empty table at the reply means that this server sent
    // no characters, not that old ones remain.
    DataStorage::Instance().dict_character_info.Clear();
    Protocol_login::GetCharacters(DataManager::my_account_token());
    ProtocolManager::SetHttpCallback(this, &UIBinderLoginMain::GetCharactersCallBack);
  }

  static void BackToLogin() {
    UIHub::CloseUI(UIPanelType::LoginMain);
    UIHub::LoadUI(UIPanelType::Login);
  }

 private:
  enum Slot {
    Btn_Start = 1,
    Btn_Back = 2,
    Img_Status = 3,
    Txt_Status = 4,
    Txt_Server = 5,
    Txt_Change = 6,
    Txt_Copyright = 7,
    Txt_Version = 8,
    Obj_HealthNotice = 11,
  };
  static constexpr MessageId kStart{10309};
  static constexpr MessageId kBack{10310};
  static constexpr MessageId kChange{10311};

  void GetCharactersCallBack() {
    // A reply without characters may leave the table out, and the slots would still be those of the server before.
    AccountManager& account = AccountManager::Instance();
    if (DataStorage::Instance().dict_character_info.empty()) account.OnPlayerInfoUpdateCallback();
    const bool isNew = account.PlayerSlots().empty();
    // Leaving creation then leads to the login panel, as there is no character to select yet.
    if (isNew) TD::obj.Set(UIScene_Login::kCreationOriginKey, UIScene_Login::LoginPanel());
    OpenUnlessOpen(isNew ? UIPanelType::CharaCreate : UIPanelType::LoginCharaSelect);
    Close();
  }
};

}  // namespace

void RegisterLoginMain(UIHandler& handlers) {
  handlers.Panel<UIBinderLoginMain>(UIPanelType::LoginMain)
      .On(UIBinderLoginMain::DoStart_LoginMain, &UIBinderLoginMain::Login)
      .On(UIBinderLoginMain::DoCancel_LoginMain, &UIBinderLoginMain::BackToLogin)
      .On(UIBinderLoginMain::ChangeServer_LoginMain, [] { UIHub::LoadUI(UIPanelType::SelectServer); })
      .OnSuccess(Events::ServerServerSelect, &UIBinderLoginMain::UpdateSelectedServer);
}

}  // namespace tavu
