/*
 * Reports the character to the Wd SDK at set moments and handles that SDK's login and payment.
 * Game events go through `Report`, which turns the moment into a number, to `UpdateUserInfo`,
 * which builds the JSON from the character's record. In the other direction `OnResult` parses the
 * SDK's text and updates the login state.
 */
#include "game/account/wd_plugin.h"

#include "data/records/records.h"
#include "engine/core/json.h"
#include "engine/core/text.h"
#include "engine/device/activity_bridge.h"
#include "engine/scene/singleton.h"
#include "game/events.h"
#include "game/player/player_manager.h"
#include "net/platform_manager.h"
#include "net/protocol_manager.h"
#include "shell/notify_mgr.h"
#include "shell/time_manager.h"

namespace tavu {
namespace {

constexpr PlatformType kForumChannel = 15;
// This channel counts the moments of a report from 1.
constexpr int kShiftedIosChannel = 5;

// Gives the plugin a component in the scene through which it hears of the application quitting.
// `BindEvents` creates it if there is none yet.
class WdQuitWatcher final : public Component {
  void OnQuit() override { WdPlugin::Instance()->OnApplicationQuit(); }
};

}  // namespace

const Ref<WdPlugin>& WdPlugin::Instance() {
  static const auto instance = MakeRef<WdPlugin>();
  return instance;
}

void WdPlugin::BindEvents() {
  NotifyMgr::AddListener(Events::ServerEnterCharacter, this, [this](int errorCode) {
    if (errorCode == 0 && CanUseSDK()) Report(PlayerManager::LocalPlayer(), Moment::Entered);
  });
  NotifyMgr::AddListener(Events::ServerCreateCharacter, this, [this](int errorCode) {
    // The new character comes from the last slot. If that is empty and no character has been
    // entered, `UpdateUserInfo` finds no record and sends nothing.
    if (errorCode == 0 && CanUseSDK()) Report(NewestPlayer(), Moment::Created);
  });
  NotifyMgr::AddListener(Events::GamePlayerLevelUpdate, this, [this] {
    if (CanUseSDK()) Report(PlayerManager::LocalPlayer(), Moment::LevelledUp);
  });
  NotifyMgr::AddListener(Events::GamePlatformCheckTokenFail, this, &WdPlugin::OnCheckTokenFailCallback);
  Singleton<WdQuitWatcher>::FindOrCreate("WdPlugin");
}

void WdPlugin::OnResult(const std::string& text) {
  const std::optional<SdkResult> result = SdkResult::Parse(text);
  if (!result) return;
  switch (result->code) {
    case SdkResultCode::InitSucceeded:
      OnLog("init sdk success!");
      Inited = true;
      break;
    case SdkResultCode::InitFailed:
      // `Inited` isn't touched here, so an SDK that was already usable stays so.
      return OnLog("init sdk fail!");
    case SdkResultCode::LoginSucceeded:
      // The token comes first and the account id second. Further arguments are ignored, and with
      // fewer than two the login isn't announced.
      if (result->arguments.size() < 2) return;
      token_ = result->arguments[0];
      accountId_ = result->arguments[1];
      return AnnounceLogin(result->code);
    case SdkResultCode::LogoutSucceeded:
      return AnnounceLogout();
    default:
      break;
  }
}

void WdPlugin::Pay(const SdkOrder& order) {
  IsPayFocus = true;
  OnLog("Pay");
  // The values are told apart by position alone. The payment callback's address goes along as the
  // third, between the product and the amount.
  ActivityBridge::Current().Call("Pay", {order.orderId, order.productId, ProtocolManager::getApayPayCallbackUrl(),
                                         order.amount, order.channelSpecial, order.productName, order.extra});
}

void WdPlugin::ExitGame() {
  // Has to precede the base call, which leaves the game.
  Report(PlayerManager::LocalPlayer(), Moment::Left);
  PublisherPlugin::ExitGame();
}

void WdPlugin::CallPerformFeatureBBS() {
  if (!CanUseSDK() || PlatformManager::Instance().CurrentPlatformType() != kForumChannel) return;
  ActivityBridge::Current().Call("CallFeatureBBS");
}

void WdPlugin::OnApplicationQuit() {
  if (CanUseSDK()) UpdateUserInfo(PlayerManager::LocalPlayer(), static_cast<int>(Moment::Left));
}

void WdPlugin::Report(const Ref<Player>& player, Moment moment) {
  // The moments number from 0 in their declared order, so `LevelledUp` is normally sent as 2. On
  // the shifted channel it is sent as 3.
  const bool shifted = Deployment::Current().wdIosChannel == kShiftedIosChannel;
  UpdateUserInfo(player, static_cast<int>(moment) + (shifted ? 1 : 0));
}

void WdPlugin::UpdateUserInfo(const Ref<Player>& player, int sceneValue) {
  const Ref<character_info> record = RecordOf(player);
  if (!record) return;
  // Falling back to the member itself keeps the last name that was found. It is empty until a
  // listed server has been reported.
  serverName_ = ServerName(record->server_id).value_or(serverName_);

  JsonWriter json;
  // Each value passes through `ToText`, so numbers are written as JSON strings too: level 12
  // becomes "12".
  const auto field = [&](std::string_view name, const auto& value) { json.Key(name).Value(ToText(value)); };
  json.BeginObject();
  field("ingot", record->diamond);
  field("playerId", record->id);
  field("factionName", record->guild_name);
  field("vipLevel", record->is_vip);
  field("serverName", serverName_);
  field("playerLevel", record->level);
  field("serverId", record->server_id);
  field("playerName", record->name);
  field("campId", "");
  field("roleSex", "");
  field("careerId", record->career);
  field("experience", record->exp);
  field("coin", record->gold);
  field("payment", "");
  // The creation time is converted only if it can be parsed; otherwise the field is "0".
  field("roleCTime",
        DateTime::TryParse(record->create_time) ? TimeManager::GetTimeStampSeconds(record->create_time) : 0);
  field("sceneValue", sceneValue);
  json.EndObject();
  OnLog("UpdateUserInfo " + json.Text());
  ActivityBridge::Current().Call("UpdateUserInfo", {json.Text()});
}

}  // namespace tavu
