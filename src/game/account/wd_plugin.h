#pragma once

#include "game/account/publisher_plugin.h"

namespace tavu {

/// The SDK of the Wd distribution.
class WdPlugin final : public PublisherPlugin {
 public:
  static const Ref<WdPlugin>& Instance();

  void BindEvents() override;
  void OnResult(const std::string& text) override;
  void Pay(const SdkOrder& order) override;
  /// Reports the character first.
  void ExitGame() override;
  /// Opens the forum, on the one channel that has it.
  void CallPerformFeatureBBS();
  void OnApplicationQuit();

 private:
  /// The report's "sceneValue".
  enum class Moment { Entered, Created, LevelledUp, Left };

  void Report(const Ref<Player>& player, Moment moment);
  void UpdateUserInfo(const Ref<Player>& player, int sceneValue);

  /// A server that isn't listed is reported under the previous name.
  std::string serverName_;
};

}  // namespace tavu
