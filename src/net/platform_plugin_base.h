#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"

namespace tavu {

/// The codes with which SDKs report. Others are ignored.
enum class SdkResultCode {
  InitSucceeded = 10001,
  InitFailed = 10002,
  LoginSucceeded = 10003,
  FirstLoginFailure = 10004,
  LastLoginFailure = 10007,
  ShowNotice = 10007,
  LogoutSucceeded = 10008,
  LogoutFailed = 10009,
  QuitRequested = 10015,
  RegistrationSucceeded = 10022,
  FirstFocusReport = 20001,
  LastFocusReport = 20003,
  LoggedOut = 20006,
};

/// For the code that "game_platform_login" carries.
constexpr bool IsSdkLoginSuccess(int code) {
  return SdkResultCode{code} == SdkResultCode::LoginSucceeded ||
         SdkResultCode{code} == SdkResultCode::RegistrationSucceeded;
}

/// A result string such as "(10003),(session),(account)".
struct SdkResult {
  /// Nothing when the first field is not a number.
  static std::optional<SdkResult> Parse(std::string_view text);

  SdkResultCode code;
  std::vector<std::string> arguments;
};

/// The character that a report to the SDK is about.
struct SdkRole {
  int roleId = 0;
  std::string roleName;
  int roleLevel = 0;
  int serverId = 0;
  std::string serverName;
  /// As in the character record.
  std::string createTime;
};

struct SdkOrder {
  std::string orderId;
  std::string amount;
  std::string quantity;
  std::string productId;
  std::string virtualQuantity;
  std::string channelSpecial;
  std::string productName;
  std::string serverId;
  std::string extra;
  std::string currency;
  std::string desc;
};

/// The common face of the publishers' SDKs, which are reached through the activity bridge. Calls are made once and not
/// checked; what an SDK has to say comes back through `Receive`.
class PlatformPluginBase : public Tracked {
 public:
  virtual ~PlatformPluginBase() = default;

  /// The SDK's session token and account id.
  virtual std::string UserToken() const = 0;
  virtual std::string AccountId() const = 0;
  /// Called when the plugin is selected.
  virtual void BindEvents() {}
  virtual bool CanUseSDK() const { return false; }

  /// Traces and calls an activity method without arguments.
  virtual void CallPlugin(const std::string& funcName);
  virtual void Login() { CallPlugin("Login"); }
  virtual void Logout() { CallPlugin("Logout"); }
  virtual void AccountSwitch() { CallPlugin("AccountSwitch"); }
  virtual void UserCenter() { CallPlugin("UserCenter"); }
  virtual void AntiAddictoinQuery() { CallPlugin("AntiAddictionQuery"); }
  virtual void ExitGame() { CallPlugin("ExitGame"); }
  virtual void ConfirmExitGame() { CallPlugin("ConfirmExitGame"); }
  virtual void GetUserDefinedParams() { CallPlugin("GetUserDefinedParams"); }
  virtual void BindPhone() { CallPlugin("BindPhone"); }
  /// Each plugin makes the activity call in its own SDK's form.
  virtual void Pay(const SdkOrder& /*order*/) { IsPayFocus = true; }

  void EnterGameHome(const SdkRole& role);
  virtual void CreateRole(const SdkRole& role);
  virtual void LevelUp(const SdkRole& role, const std::string& levelupTime);

  /// A call from the SDK's side, passed to the method of that name.
  virtual void Receive(const std::string& method, const std::string& text);
  virtual void OnResult(const std::string& result) { result_ = result; }
  virtual void OnGetDeviceID(const std::string& deviceId) { DeviceId = deviceId; }
  virtual void OnGetChannelName(const std::string& channelName) { ChannelName = channelName; }
  void OnLog(const std::string& msg) { msgs.push_back(msg); }

  /// Diagnostic trace; never shown.
  std::vector<std::string> msgs;
  bool Inited = false;
  bool Logined = false;
  bool AutoLogin = true;
  std::string DeviceId;
  std::string ChannelName;
  /// An SDK's payment screen has the focus.
  bool IsPayFocus = false;

 protected:
  /// The latest result and its code.
  std::string result_;
  SdkResultCode resultType_{};
};

}  // namespace tavu
