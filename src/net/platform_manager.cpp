/*
 * Holds at most one publisher plugin, routes the activity's callbacks to it and forwards login and
 * logout while it is there.
 */
#include "net/platform_manager.h"

#include "engine/device/activity_bridge.h"

namespace tavu {

PlatformManager& PlatformManager::Instance() {
  static PlatformManager instance;
  return instance;
}

void PlatformManager::AddPlugin(EDistributionType type, Ref<PlatformPluginBase> plugin) {
  // The first matching plugin stays; later offers are dropped until RemovePlugin has run.
  if (type == EDistributionType::None || type != DisType() || currentPlugin_) return;
  currentPlugin_ = std::move(plugin);
  ActivityBridge::Current().SetReceiver(
      [this](const std::string& method, const std::string& text) { currentPlugin_->Receive(method, text); });
  currentPlugin_->BindEvents();
}

void PlatformManager::RemovePlugin() {
  if (!currentPlugin_) return;
  // Cleared before the plugin is released, since the receiver uses currentPlugin_ without a check.
  ActivityBridge::Current().SetReceiver({});
  currentPlugin_ = nullptr;
}

void PlatformManager::Login() {
  if (currentPlugin_) currentPlugin_->Login();
}

void PlatformManager::Logout() {
  if (currentPlugin_) currentPlugin_->Logout();
}

}  // namespace tavu
