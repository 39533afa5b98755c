// SelectServer, with its servers, ItemServer.
#include "data/data_manager.h"
#include "data/game_variant.h"
#include "game/rules/login/account_rules.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "shell/game_manager.h"
#include "ui/features/login/login_support.h"

namespace tavu {
namespace {

// Lists all servers and the recent ones, unless IsMajia holds, in which case OnStart picks a
// server itself. A choice made by hand goes through ItemServer.
class UIBinderSelectServer : public ClosableBinder {
 public:
  enum Event { Close_SelectServer = 1 };

  void OnStart() override {
    const std::vector<Ref<server_config>> recent = UIFeatureAccount::GetRecentServers();
    // The player isn't asked here: the first recent server, if there is one, is selected and the
    // panel closes. The return skips the texts and lists below.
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

  // The login panel goes together with this one, whether or not a server was chosen.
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
    // Marks the servers on which the account already has at least one character.
    onUpdateState_ShowOrHide(Obj_HasCharacters, UIFeatureAccount::GetMyAcountNumberInServer(data->id) > 0);
    onUpdateTxt(Txt_Name, data->name);
    onUpdateTxt(Txt_Status, UIFeatureAccount::GetServerStatStringByServerId(data->id));
    onUpdateImg(Img_Status, UIFeatureAccount::GetServerStatBgByServerId(data->id));
    // A server may have no status record, and then it isn't marked as new.
    const Ref<server_stat_info> status = UIFeatureAccount::GetServerStatInfoByServerId(data->id);
    onUpdateState_ShowOrHide(Obj_New, status && status->is_new > 0);
  }

  void DoSelect() {
    // For a closed server CheckServerOpen shows its tip, no request is sent and the list stays
    // open.
    if (!data || !CheckServerOpen(data->id)) return;
    Protocol_login::ServerSelect(data->id, DataManager::my_account_token());
    // The panel closes at the reply, not at the click, so the player can choose again if the
    // request fails. LoginMain updates itself through ServerServerSelect.
    ProtocolManager::SetHttpCallback([] { UIHub::CloseUI(UIPanelType::SelectServer); });
  }

 private:
  enum Slot { Txt_Status = 1, Img_Status = 2, Txt_Name = 3, Obj_New = 4, Obj_HasCharacters = 5 };
};

}  // namespace

void RegisterSelectServer(UIHandler& handlers) {
  handlers.Panel<UIBinderSelectServer>(UIPanelType::SelectServer).OnClose(UIBinderSelectServer::Close_SelectServer);
  handlers.Panel<UIBinderItemServer>(UIPanelType::ItemServer)
      .On(UIBinderItemServer::DoSelect_ItemServer, &UIBinderItemServer::DoSelect);
}

}  // namespace tavu
