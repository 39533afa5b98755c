/*
 * Brings a character into the game through the account's own requests, or installs one from a
 * bound reply without a server. The account's server events are on while a character is chosen and
 * off once it has entered, and SignOut puts them back so that SignIn can follow again.
 */
#include "tests/support/game/entered_player.h"

#include <fmt/format.h>

#include "data/databases/database_manager.h"
#include "game/account/account_manager.h"
#include "game/events.h"
#include "game/player/system_unlock_manager.h"
#include "protocol/requests.h"
#include "shell/notify_mgr.h"
#include "tests/support/data/stores.h"
#include "tests/support/game/characters.h"

namespace tavu {

EnteredPlayer::EnteredPlayer(int career, server::ServerOptions options) : LiveServer(std::move(options)) {
  LoadGameDatabases();
  AccountManager::Instance().RegisterServerEvents();
  Synchronise();
  DatabaseManager::Instance().UpdateByPrototype();
  CreateGuest();
  id = CreateCharacter("Tester", career);
  SignIn(id);
}

EnteredPlayer::~EnteredPlayer() { PlayerManager::SetInstance(nullptr); }

void EnteredPlayer::SignIn(int characterId) {
  AccountManager& account = AccountManager::Instance();
  Protocol_login::GetCharacters(DataManager::my_account_token());
  // The character list has to arrive before one can be selected from it.
  AwaitReplies();
  account.SelectPlayer(characterId);
  PlayerManager::SetInstance(account.CurrentPlayer->PlayerInfo());
  Enter(characterId);
  SystemUnlockManager::initial();
  account.UnRegisterServerEvents();
  AwaitReplies();
}

void EnteredPlayer::SignOut() {
  SystemUnlockManager::Clear();
  NotifyMgr::Broadcast(Events::UISignOut);
  AccountManager::Instance().RegisterServerEvents();
}

Ref<Player> InstallLocalPlayer(int career) {
  LoadGameContent();
  PlayerManager::SetInstance(MakeRef<PlayerManager>());
  // The career is used twice: career 2 gives profession 201.
  BindReply({{"character_info", fmt::format(R"({{"id": 1, "career": {0}, "profession": {0}01}})", career)}});
  return PlayerManager::LocalPlayer();
}

}  // namespace tavu
