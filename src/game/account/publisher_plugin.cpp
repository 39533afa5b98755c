/*
 * Finds the records that the SDK plugins report and keeps their shared login flags in step with
 * the broadcasts. `AnnounceLogin` and `AnnounceLogout` change the flags before they broadcast, so
 * listeners see the new state.
 */
#include "game/account/publisher_plugin.h"

#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "game/account/account.h"
#include "game/account/account_manager.h"
#include "game/character/player.h"
#include "game/events.h"
#include "shell/notify_mgr.h"

namespace tavu {

Ref<character_info> PublisherPlugin::RecordOf(const Ref<Player>& player) {
  const DataStorage& store = DataStorage::Instance();
  // Once a character has been entered its record wins, even if another player is passed. Only
  // before that does the UID decide, and a null player then gives an empty result.
  return store.my_character_info || !player ? store.my_character_info : store.dict_character_info.Get(player->UID);
}

Ref<Player> PublisherPlugin::NewestPlayer() {
  const std::vector<Ref<PlayerSlot>>& slots = AccountManager::Instance().PlayerSlots();
  return !slots.empty() && slots.back()->PlayerInfo() ? slots.back()->PlayerInfo()->player() : nullptr;
}

std::optional<std::string> PublisherPlugin::ServerName(int serverId) {
  const Ref<server_config> server = PrototypeStorage::Instance().dict_server_config.Get(serverId);
  return server ? std::optional(server->name) : std::nullopt;
}

void PublisherPlugin::AnnounceLogin(SdkResultCode code) {
  Logined = true;
  // A registration also counts as logged in, but leaves `AutoLogin` as it was.
  if (code == SdkResultCode::LoginSucceeded) AutoLogin = true;
  NotifyMgr::Broadcast(Events::GamePlatformLogin, code);
}

void PublisherPlugin::SignOut() {
  ExitLobby();
  Logined = false;
  OnLog("Logout success");
}

void PublisherPlugin::AnnounceLogout() {
  SignOut();
  NotifyMgr::Broadcast(Events::GamePlatformLogout, SdkResultCode::LogoutSucceeded);
}

}  // namespace tavu
