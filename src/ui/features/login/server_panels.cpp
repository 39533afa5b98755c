/*
 * Joins the login scene's main panel, its server list and the list's cells to the account rules
 * and the login requests. The server in use is the id ProtocolManager holds: the main panel draws
 * itself from it when it opens and again when Server_ServerSelect succeeds, so a choice made in
 * the list reaches the panel without the two knowing each other. Starting asks for the account's
 * characters, and the reply decides between character creation and character selection. Both
 * starting and tapping a cell pass the same closed-server check before a request goes out.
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
#include "ui/features/login/login_scene.h"
#include "ui/features/login/login_support.h"

namespace tavu {
namespace {

constexpr MessageId kServerClosed{10519};

/// Tells the player if it isn't.
bool CheckServerOpen(int serverId) {
  const bool closed = UIFeatureAccount::IsServerClosed(serverId);
  // The tip is shown here, so a caller has only to return on false.
  if (closed) ShowLoginTip(kServerClosed);
  return !closed;
}

class UIBinderLoginMain : public UIBinder {
 public:
  enum Event { DoStart_LoginMain = 1, DoCancel_LoginMain = 2, ChangeServer_LoginMain = 3 };

  void OnStart() override {
    // The key exists while the panel is open: set here, removed in OnEnd.
    TD::val.Set(UIScene_Login::kLoginMainOpenKey, 1);
    UpdateSelectedServer();
    if (ChannelHidesBackButton()) onUpdateState(Btn_Back, UIStateType::Hide);
    if (PlatformManager::Instance().DisData().languageType != NqLanguageType::CHS) {
      onUpdateState(Obj_HealthNotice, UIStateType::Hide);
    }
  }

  void OnEnd() override { TD::val.Remove(UIScene_Login::kLoginMainOpenKey); }

  // Runs at the start and after each successful server choice, so it has to stay repeatable. A
  // server without a configuration or a status leaves the texts and image concerned as they were.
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
    if (!CheckServerOpen(ProtocolManager::server_id())) return;
    // Emptied before the request, so that GetCharactersCallBack can take an empty table to mean
    // that this reply brought no characters, not that older ones are still there.
    DataStorage::Instance().dict_character_info.Clear();
    Protocol_login::GetCharacters(DataManager::my_account_token());
    // Kept right behind the request: the call names no request, so their order is what ties the
    // two together.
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
    // Stored before the creation panel opens, so that the origin is there from its start.
    if (isNew) TD::obj.Set(UIScene_Login::kCreationOriginKey, UIScene_Login::LoginPanel());
    OpenUnlessOpen(isNew ? UIPanelType::CharaCreate : UIPanelType::LoginCharaSelect);
    Close();
  }
};

class UIBinderSelectServer : public ClosableBinder {
 public:
  enum Event { Close_SelectServer = 1 };

  void OnStart() override {
    const std::vector<Ref<server_config>> recent = UIFeatureAccount::GetRecentServers();
    // In this mode the list isn't drawn: the first recent server is chosen without asking, and
    // with no recent server the panel closes without a request.
    if (GameManager::IsMajia()) {
      if (!recent.empty()) Protocol_login::ServerSelect(recent.front()->id, DataManager::my_account_token());
      return Close();
    }
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateTxt(Txt_Recent, kRecent);
    onUpdateLst(Lst_All, UIFeatureAccount::GetAllServers());
    onUpdateLst(Lst_Recent, recent);
    onUpdateState_ShowOrHide(Obj_Recent, !recent.empty());
  }

  // Ending the list takes the Login panel with it, whether a server was chosen or not.
  void OnEnd() override { UIHub::CloseUI(UIPanelType::Login); }

 private:
  enum Slot { Lst_All = 1, Lst_Recent = 2, Obj_Recent = 3, Txt_Recent = 4, Txt_Title = 5 };
  static constexpr MessageId kTitle{13000};
  static constexpr MessageId kRecent{10328};
};

class UIBinderItemServer : public ItemBinder<Ref<server_config>> {
 public:
  enum Event { DoSelect_ItemServer = 1 };

  void Refresh() override {
    if (!data) return;
    onUpdateState_ShowOrHide(Obj_HasCharacters, UIFeatureAccount::GetMyAcountNumberInServer(data->id) > 0);
    onUpdateTxt(Txt_Name, data->name);
    onUpdateTxt(Txt_Status, UIFeatureAccount::GetServerStatStringByServerId(data->id));
    onUpdateImg(Img_Status, UIFeatureAccount::GetServerStatBgByServerId(data->id));
    const Ref<server_stat_info> status = UIFeatureAccount::GetServerStatInfoByServerId(data->id);
    // A server without a status entry counts as not new.
    onUpdateState_ShowOrHide(Obj_New, status && status->is_new > 0);
  }

  void DoSelect() {
    if (!data || !CheckServerOpen(data->id)) return;
    Protocol_login::ServerSelect(data->id, DataManager::my_account_token());
    // The list closes from the callback and not on the tap, so it stays up while the request is
    // under way.
    ProtocolManager::SetHttpCallback([] { UIHub::CloseUI(UIPanelType::SelectServer); });
  }

 private:
  enum Slot { Txt_Status = 1, Img_Status = 2, Txt_Name = 3, Obj_New = 4, Obj_HasCharacters = 5 };
};

}  // namespace

void RegisterServerPanels(UIHandler& handlers) {
  handlers.Panel<UIBinderLoginMain>(UIPanelType::LoginMain)
      .On(UIBinderLoginMain::DoStart_LoginMain, &UIBinderLoginMain::Login)
      .On(UIBinderLoginMain::DoCancel_LoginMain, &UIBinderLoginMain::BackToLogin)
      .On(UIBinderLoginMain::ChangeServer_LoginMain, [] { UIHub::LoadUI(UIPanelType::SelectServer); })
      .OnSuccess("Server_ServerSelect", &UIBinderLoginMain::UpdateSelectedServer);
  handlers.Panel<UIBinderSelectServer>(UIPanelType::SelectServer).OnClose(UIBinderSelectServer::Close_SelectServer);
  handlers.Panel<UIBinderItemServer>(UIPanelType::ItemServer)
      .On(UIBinderItemServer::DoSelect_ItemServer, &UIBinderItemServer::DoSelect);
}

}  // namespace tavu
