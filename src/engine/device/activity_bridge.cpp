/*
 * Keeps the one installed bridge, creating a ScriptedBridge on first use, and passes host
 * callbacks to its receiver. Installing another destroys the previous one, so a reference from
 * Current must not be kept across Install.
 */
#include "engine/device/activity_bridge.h"

namespace tavu {
namespace {

std::unique_ptr<ActivityBridge>& Installed() {
  static std::unique_ptr<ActivityBridge> bridge;
  return bridge;
}

}  // namespace

ActivityBridge& ActivityBridge::Current() {
  if (!Installed()) Install(std::make_unique<ScriptedBridge>());
  return *Installed();
}

void ActivityBridge::Install(std::unique_ptr<ActivityBridge> bridge) { Installed() = std::move(bridge); }

void ActivityBridge::Deliver(const std::string& method, const std::string& text) const {
  // A copy, because the receiver may replace itself.
  if (const Receiver receiver = receiver_) receiver(method, text);
}

bool ScriptedBridge::Call(const std::string& method, const Arguments& arguments) {
  calls_.push_back({method, arguments});
  const auto found = scripts_.find(method);
  // Runs a copy, so a script may replace itself through On.
  return found != scripts_.end() && Script(found->second)(arguments);
}

}  // namespace tavu
