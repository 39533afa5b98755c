#pragma once

#include <string>

#include "engine/core/ref.h"
#include "net/platform_plugin_base.h"
#include "shell/deployment.h"

namespace tavu {

/// The one way to the publisher's SDK. With no plugin in use, everything here does nothing and answers neutrally.
class PlatformManager {
 public:
  static PlatformManager& Instance();

  /// Offers the plugin of one distribution. The one for this build's distribution becomes current: it binds its events
  /// and gets the activity's callbacks.
  void AddPlugin(EDistributionType type, Ref<PlatformPluginBase> plugin);
  /// Drops the plugin in use and its hold on the activity's callbacks, so that another may be offered.
  void RemovePlugin();

  const DistributionData& DisData() const { return Deployment::Current().distribution; }
  const PlatformSetup& Setup() const { return Deployment::Current().platform; }
  EDistributionType DisType() const { return DisData().disType; }
  PlatformType CurrentPlatformType() const { return Setup().PlatType; }

  const Ref<PlatformPluginBase>& CurrentPlugin() const { return currentPlugin_; }
  bool UsePlatform() const { return static_cast<bool>(currentPlugin_); }
  bool CanUseSDK() const { return currentPlugin_ && currentPlugin_->CanUseSDK(); }
  std::string DeviceId() const { return currentPlugin_ ? currentPlugin_->DeviceId : ""; }
  std::string ChannelName() const { return currentPlugin_ ? currentPlugin_->ChannelName : ""; }

  void Login();
  void Logout();

 private:
  Ref<PlatformPluginBase> currentPlugin_;
};

}  // namespace tavu
