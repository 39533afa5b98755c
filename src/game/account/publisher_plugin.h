#pragma once

#include <optional>
#include <string>

#include "net/platform_plugin_base.h"

namespace tavu {

class Player;
struct character_info;

/// What the publishers' plugins share.
class PublisherPlugin : public PlatformPluginBase {
 public:
  /// These keep the last login's values after a logout.
  std::string UserToken() const override { return token_; }
  std::string AccountId() const override { return accountId_; }
  bool CanUseSDK() const override { return Inited; }

 protected:
  /// The entered character's record, or else that player's; may be empty.
  static Ref<character_info> RecordOf(const Ref<Player>& player);
  /// The character that was just created; may be empty.
  static Ref<Player> NewestPlayer();
  /// Nothing for a server that isn't listed.
  static std::optional<std::string> ServerName(int serverId);

  void AnnounceLogin(SdkResultCode code);
  /// Returns to the login scene.
  void SignOut();
  void AnnounceLogout();
  void OnCheckTokenFailCallback() { Logined = false; }

  std::string token_;
  std::string accountId_;
};

}  // namespace tavu
