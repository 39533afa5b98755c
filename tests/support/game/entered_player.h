#pragma once

#include "game/character/player.h"
#include "game/player/player_manager.h"
#include "tests/support/server/live_server.h"

namespace tavu {

/// A new character, entered on a practice server as the login scene does it: it is the local player, and all its
/// managers follow the store. It has no body.
///
///     EnteredPlayer game;
///     game.Arrange([](server::Player me) { me.SetLevel(20); });
///     EXPECT_EQ(game.Me()->Level().Level(), 20);
class EnteredPlayer : public LiveServer {
 public:
  explicit EnteredPlayer(int career = 1, server::ServerOptions options = {});
  ~EnteredPlayer();

  static Ref<Player> Me() { return PlayerManager::LocalPlayer(); }

  /// Lists the account's characters, and enters that one.
  void SignIn(int characterId);
  void SignOut();

  int id = 0;
};

/// The same without a server, for tests that bind replies themselves: the content is loaded, and the player is
/// character 1, with no other records.
Ref<Player> InstallLocalPlayer(int career = 1);

}  // namespace tavu
