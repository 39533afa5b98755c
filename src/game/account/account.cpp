/*
 * Links account code to the layers around it through optional hooks, notices and publisher
 * plugins. `RegisterAccount` sets up the listeners and payments before it offers the plugins. Each
 * plugin is filed under its distribution type, and the platform manager holds the build's own
 * type.
 */
#include "game/account/account.h"

#include "game/account/account_manager.h"
#include "game/account/k4gc_plugin.h"
#include "game/account/nq_plugin.h"
#include "game/account/pay_manager.h"
#include "game/account/server_notices.h"
#include "game/account/wd_plugin.h"
#include "net/platform_manager.h"
#include "net/protocol_manager.h"

namespace tavu {

AccountHooks& AccountHooks::Instance() {
  static AccountHooks hooks;
  return hooks;
}

void ExitLobby() {
  if (const auto& exit = AccountHooks::Instance().exitLobby) exit();
}

void ShowAccountNotice(const std::string& text, MessageId button, std::function<void()> onConfirm) {
  const Ref<IRequestDialogs> dialogs = ProtocolManager::Dialogs();
  if (dialogs && dialogs->CanShowDialogs()) {
    dialogs->ShowNotice(text, DataParserHelper::getMessage(button), std::move(onConfirm));
  } else if (onConfirm) {
    // Runs before this call returns, so a caller must be ready for the answer at once.
    onConfirm();
  }
}

void GameManager::CheckObb() {
  const DistributionData& build = PlatformManager::Instance().DisData();
  if (build.disType == EDistributionType::Nq && build.IsObb) NqPlugin::Instance()->CheckObb();
}

void RegisterAccount() {
  ServerNofityManager::RegisterServerEvents();
  FollowServerTimeMoves();
  // Called for its effect alone; the returned manager is not used here.
  PayManager::Instance();
  OfferPublisherPlugins();
}

void OfferPublisherPlugins() {
  PlatformManager& platform = PlatformManager::Instance();
  platform.AddPlugin(EDistributionType::Nq, NqPlugin::Instance());
  platform.AddPlugin(EDistributionType::Wd, WdPlugin::Instance());
  platform.AddPlugin(EDistributionType::K4, K4GCPlugin::Instance());
}

}  // namespace tavu
