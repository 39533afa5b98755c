/*
 * Turns the game's requests into activity calls by method name, and hands calls from the activity
 * to the handler of the same name. Reports about a role share one argument order, with times sent
 * as text in Unix seconds.
 */
#include "net/platform_plugin_base.h"

#include "engine/core/text.h"
#include "engine/device/activity_bridge.h"
#include "shell/time_manager.h"

namespace tavu {
namespace {

std::string UnixSecondsText(const std::string& time) { return ToText(TimeManager::GetTimeStampSeconds(time)); }

ActivityBridge::Arguments RoleArguments(const SdkRole& role) {
  return {role.roleId, role.roleName, role.roleLevel, role.serverId, role.serverName, UnixSecondsText(role.createTime)};
}

}  // namespace

std::optional<SdkResult> SdkResult::Parse(std::string_view text) {
  // Brackets go before the split, so "(10003),(session),(account)" yields code 10003 and the
  // arguments "session" and "account".
  const std::vector<std::string> fields = Split(Replace(Replace(text, "(", ""), ")", ""), ',');
  const std::optional<int> code = TryParseInt(fields.front());
  if (!code) return std::nullopt;
  // The cast takes any number, so the code may be one that SdkResultCode doesn't name.
  return SdkResult{static_cast<SdkResultCode>(*code), {fields.begin() + 1, fields.end()}};
}

void PlatformPluginBase::CallPlugin(const std::string& funcName) {
  msgs.push_back("Call Plugin " + funcName);
  ActivityBridge::Current().Call(funcName);
}

void PlatformPluginBase::EnterGameHome(const SdkRole& role) {
  ActivityBridge::Current().Call("EnterGameHome", RoleArguments(role));
}

void PlatformPluginBase::CreateRole(const SdkRole& role) {
  ActivityBridge::Current().Call("CreateRole", RoleArguments(role));
}

void PlatformPluginBase::LevelUp(const SdkRole& role, const std::string& levelupTime) {
  ActivityBridge::Arguments arguments = RoleArguments(role);
  // Comes seventh, after the six role arguments.
  arguments.emplace_back(UnixSecondsText(levelupTime));
  ActivityBridge::Current().Call("LevelUp", arguments);
}

// A name that matches none is ignored. Apart from OnLog the handlers are virtual, so a plugin's
// override runs.
void PlatformPluginBase::Receive(const std::string& method, const std::string& text) {
  if (method == "OnResult") OnResult(text);
  if (method == "OnGetDeviceID") OnGetDeviceID(text);
  if (method == "OnGetChannelName") OnGetChannelName(text);
  if (method == "OnLog") OnLog(text);
}

}  // namespace tavu
