#pragma once

#include "game/account/publisher_plugin.h"

namespace tavu {

/// The SDK of the Nq distribution.
class NqPlugin final : public PublisherPlugin {
 public:
  static const Ref<NqPlugin>& Instance();

  bool CanUseSDK() const override { return true; }
  void BindEvents() override;
  void OnResult(const std::string& text) override;
  void Pay(const SdkOrder& order) override;

  /// Reports the entered character.
  void UpdateUserInfo();
  bool IsRebate();
  void CheckObb();
  void OverGuide() { CallPlugin("OverGuide"); }
  void Feedback() { CallPlugin("Feedback"); }
  /// Shares the game on the SDK's social network.
  void FB();

  /// The login platform that the SDK named.
  std::string Platform;

 private:
  void OnLogin(const std::vector<std::string>& arguments);
  void CanFoucsOut();
  void Server_GuideComplete(int errorCode);
};

}  // namespace tavu
