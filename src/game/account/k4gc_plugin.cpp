/*
 * Turns the K4 SDK's messages into login state and broadcasts, and the game's own events into role
 * reports for that SDK. The data of a result and its code arrive separately: `OnResultType` picks
 * the handler by code, and the handler takes its fields from `result_`, so the JSON must be there
 * before the code. In the other direction, the bound events build an `SdkRole` through `RoleOf`,
 * which yields nothing until initialisation has set `Inited`.
 */
#include "game/account/k4gc_plugin.h"

#include "data/data_storage.h"
#include "engine/core/json.h"
#include "engine/core/text.h"
#include "engine/device/activity_bridge.h"
#include "game/character/entity_level.h"
#include "game/character/player.h"
#include "game/events.h"
#include "game/player/player_manager.h"
#include "shell/notify_mgr.h"
#include "shell/time_manager.h"

namespace tavu {
namespace {

/// Fills the targets from the members of those names, in order. False, having stopped, at one that can't be read.
bool ReadMembers(std::string_view text, std::initializer_list<std::pair<std::string_view, std::string*>> members) {
  // Targets are written as the loop goes, so a false return can leave earlier ones changed: with
  // "channel" and "subchannel" present but "plat" missing, the first two already hold their new
  // values.
  try {
    const JsonDocument json(text);
    for (const auto& [name, target] : members) {
      if (!json.Root().Has(name)) return false;
      *target = json[name].AsText();
    }
    return true;
  } catch (const JsonError&) {
    return false;
  }
}

}  // namespace

const Ref<K4GCPlugin>& K4GCPlugin::Instance() {
  static const auto instance = MakeRef<K4GCPlugin>();
  return instance;
}

// Each handler looks its player up when the event fires, so binding can come before any character
// exists. An empty role suppresses the report.
void K4GCPlugin::BindEvents() {
  NotifyMgr::AddListener(Events::ServerEnterCharacter, this, [this](int errorCode) {
    if (const auto role = RoleOf(PlayerManager::LocalPlayer()); role && errorCode == 0) EnterGameHome(*role);
  });
  NotifyMgr::AddListener(Events::ServerCreateCharacter, this, [this](int errorCode) {
    if (const auto role = RoleOf(NewestPlayer()); role && errorCode == 0) CreateRole(*role);
  });
  NotifyMgr::AddListener(Events::GamePlayerLevelUpdate, this, [this] {
    if (const auto role = RoleOf(PlayerManager::LocalPlayer())) LevelUp(*role, TimeManager::Now().ToString());
  });
}

std::optional<SdkRole> K4GCPlugin::RoleOf(const Ref<Player>& player) const {
  if (!CanUseSDK() || !player) return std::nullopt;
  // Another player's record is taken by UID and not through `RecordOf`, which prefers the entered
  // character's record and would then pair this player's name with someone else's creation time.
  const Ref<character_info> record =
      player->IsLocalPlayer() ? RecordOf(player) : DataStorage::Instance().dict_character_info.Get(player->UID);
  if (!record) return std::nullopt;
  return SdkRole{.roleId = player->PlayerUID(),
                 .roleName = player->Name,
                 .roleLevel = player->Level().Level(),
                 .serverId = player->ServerId,
                 .serverName = "Server" + ToText(player->ServerId),
                 .createTime = record->create_time};
}

void K4GCPlugin::Receive(const std::string& method, const std::string& text) {
  if (method == "OnResultType") return OnResultType(text);
  PublisherPlugin::Receive(method, text);
}

void K4GCPlugin::OnResultType(const std::string& code) {
  using enum SdkResultCode;
  // Stored before the switch because `OnLogin` reads it again, both for its log line and for the
  // code it announces.
  resultType_ = static_cast<SdkResultCode>(ParseInt(code));
  switch (resultType_) {
    case InitSucceeded:
      return OnSdkInitResult();
    case LoginSucceeded:
    case RegistrationSucceeded:
      return OnLogin();
    case LogoutSucceeded:
      return AnnounceLogout();
    // A failed logout only informs the listeners. `SignOut` isn't called, so `Logined` keeps its
    // value.
    case LogoutFailed:
      OnLog("Logout failed");
      return NotifyMgr::Broadcast(Events::GamePlatformLogout, LogoutFailed);
    case QuitRequested:
      return NotifyMgr::Broadcast(Events::PlatformExitGame);
    default:
      // Login failures are a range of codes, both ends included. A code outside it that has no
      // case above is dropped without a broadcast.
      if (resultType_ < FirstLoginFailure || resultType_ > LastLoginFailure) return;
      OnLog("Login failed. " + code);
      NotifyMgr::Broadcast(Events::GamePlatformLogin, resultType_);
  }
}

void K4GCPlugin::OnSdkInitResult() {
  // `Inited` is set only once all four members have been read, so an incomplete result doesn't
  // make the SDK usable.
  if (!ReadMembers(result_, {{"channel", &userContent.Channel},
                             {"subchannel", &userContent.SubChannel},
                             {"plat", &userContent.DeviceType},
                             {"uuid", &accountId_}})) {
    return;
  }
  Inited = true;
  OnLog("init sdk success." + result_);
}

void K4GCPlugin::OnLogin() {
  if (!ReadMembers(result_, {{"k4gc_user_token", &token_}, {"k4gc_user_id", &userContent.UserId}})) return;
  OnLog((resultType_ == SdkResultCode::LoginSucceeded ? "Login success. " : "Register success. ") + userContent.UserId);
  // Comes last, so that a listener asking for `UserToken` gets the token of this login.
  AnnounceLogin(resultType_);
}

void K4GCPlugin::Pay(const SdkOrder& order) {
  OnLog("call pay");
  // The values carry no names, so their order is what tells them apart on the other side.
  // `orderId` and `channelSpecial` aren't passed to this SDK.
  ActivityBridge::Current().Call("Pay", {order.amount, order.quantity, order.productId, order.virtualQuantity,
                                         order.productName, order.serverId, order.extra, order.currency, order.desc});
}

}  // namespace tavu
