#pragma once

#include "game/account/publisher_plugin.h"

namespace tavu {

/// What the K4 SDK has said of the device and the user.
struct K4UserContent {
  std::string Channel;
  std::string SubChannel;
  std::string DeviceType;
  std::string UserId;
};

/// The game-centre SDK of the K4 distribution. It sends a JSON object to `OnResult`, then its code to `OnResultType`.
/// `AccountId` is the device's id.
class K4GCPlugin final : public PublisherPlugin {
 public:
  static const Ref<K4GCPlugin>& Instance();

  void BindEvents() override;
  void Receive(const std::string& method, const std::string& text) override;
  void OnResultType(const std::string& code);
  void Pay(const SdkOrder& order) override;

  K4UserContent userContent;

 private:
  void OnSdkInitResult();
  void OnLogin();
  /// Nothing unless the SDK is usable and the player has a record.
  std::optional<SdkRole> RoleOf(const Ref<Player>& player) const;
};

}  // namespace tavu
