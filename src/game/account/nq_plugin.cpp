/*
 * Connects the game to the Nq SDK for login, payment, sharing and character reports. A result
 * arrives as one text, which `SdkResult::Parse` splits into a code and arguments, and `OnResult`
 * acts on the code. Calls to the SDK go out by name through `ActivityBridge` or `CallPlugin`.
 * `IsPayFocus` links the two directions: `Pay` raises it and a focus report lowers it.
 */
#include "game/account/nq_plugin.h"

#include "data/conditions/message_ids.h"
#include "data/records/records.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/device/activity_bridge.h"
#include "game/account/account.h"
#include "game/character/entity_level.h"
#include "game/character/player.h"
#include "game/events.h"
#include "game/player/player_manager.h"
#include "net/http_manager.h"
#include "shell/notify_mgr.h"

namespace tavu {
namespace {

constexpr MessageId kLoginNotice{101002};
constexpr int kLastGuideGroup = 51;
// Pairs each field of the share request with the message that supplies its text. The messages are
// looked up in `FB` at the moment of sharing, and the fields are written in this order.
constexpr std::pair<std::string_view, MessageId> kShareFields[] = {{"content_url", MessageId{20001}},
                                                                   {"image_url", MessageId{20002}},
                                                                   {"description", MessageId{20003}},
                                                                   {"title", MessageId{20004}},
                                                                   {"quote", MessageId{20005}}};

}  // namespace

const Ref<NqPlugin>& NqPlugin::Instance() {
  static const auto instance = MakeRef<NqPlugin>();
  return instance;
}

void NqPlugin::BindEvents() {
  NotifyMgr::AddListener(Events::ServerEnterCharacter, this, [this](int errorCode) {
    if (errorCode == 0) UpdateUserInfo();
  });
  // A rejected token only clears `Logined`; this listener doesn't return the player to the login
  // scene.
  NotifyMgr::AddListener(Events::GamePlatformCheckTokenFail, this, &NqPlugin::OnCheckTokenFailCallback);
  NotifyMgr::AddListener(Events::ServerGuideComplete, this, &NqPlugin::Server_GuideComplete);
}

void NqPlugin::OnResult(const std::string& text) {
  const std::optional<SdkResult> result = SdkResult::Parse(text);
  if (!result) return;
  using enum SdkResultCode;
  switch (result->code) {
    case InitSucceeded:
      OnLog("init sdk success!");
      Inited = true;
      break;
    case InitFailed:
      LogInfo("init sdk faild");
      // `CanUseSDK` is overridden to give true in this plugin, whatever this flag says.
      Inited = false;
      break;
    case LoginSucceeded:
      return OnLogin(result->arguments);
    case ShowNotice:
      return ShowAccountNotice(DataParserHelper::getMessage(kLoginNotice), Messages::kUpdate);
    // Both codes end in `SignOut` alone, so unlike `AnnounceLogout` they broadcast no
    // `GamePlatformLogout`.
    case LogoutSucceeded:
    case LoggedOut:
      return SignOut();
    default:
      if (result->code >= FirstFocusReport && result->code <= LastFocusReport) CanFoucsOut();
  }
}

void NqPlugin::OnLogin(const std::vector<std::string>& arguments) {
  // Exactly three arguments are expected: account id, platform, token. With any other number the
  // values of the previous login stay and nothing is announced.
  if (arguments.size() != 3) return;
  accountId_ = arguments[0];
  Platform = arguments[1];
  token_ = arguments[2];
  // The account id is what proves this SDK's login to the server, so it stays out of the log.
  LogInfo("Logged in through {}", Platform);
  // The members above must be set first, since listeners may read the account and token as soon as
  // they hear of the login.
  AnnounceLogin(SdkResultCode::LoginSucceeded);
}

// Time spent on the SDK's screens doesn't count as an absence from the game.
void NqPlugin::CanFoucsOut() {
  IsPayFocus = false;
  HttpManager::Instance().last_alive_time = Time::LocalNow();
}

void NqPlugin::Pay(const SdkOrder& order) {
  IsPayFocus = true;
  OnLog("Pay");
  // The level is read from the local player, so a character must have been entered before paying.
  const int level = PlayerManager::LocalPlayer()->Level().Level();
  ActivityBridge::Current().Call("Pay", {order.productId, order.amount, level, order.extra});
}

void NqPlugin::UpdateUserInfo() {
  const Ref<character_info> record = RecordOf(PlayerManager::LocalPlayer());
  if (!record) return;
  // A character without experience counts as new: `exp` 0 gives 1, while `exp` 250 gives 0.
  const int isNew = record->exp < 1 ? 1 : 0;
  // A server missing from the list is sent with an empty name, and the report still goes out.
  ActivityBridge::Current().Call(
      "UpdateUserInfo", {ToText(record->server_id), ServerName(record->server_id).value_or(""), record->name, isNew});
}

bool NqPlugin::IsRebate() { return ActivityBridge::Current().Call("IsRebate"); }

void NqPlugin::CheckObb() {
  LogInfo("CheckObb");
  ActivityBridge::Current().Call("CheckObb");
}

void NqPlugin::FB() {
  JsonWriter json;
  json.BeginObject();
  for (const auto& [field, message] : kShareFields) json.Key(field).Value(DataParserHelper::getMessage(message));
  json.EndObject();
  LogInfo("{}", json.Text());
  ActivityBridge::Current().Call("FBShare", {json.Text()});
}

void NqPlugin::Server_GuideComplete(int errorCode) {
  const auto& lastGroup = AccountHooks::Instance().lastCompletedGuideGroup;
  // The hook may be unset, so it is tested before it is called. With no error and 51 as the last
  // completed group, the SDK is told; after group 50 nothing is sent.
  if (errorCode == 0 && lastGroup && lastGroup() == kLastGuideGroup) OverGuide();
}

}  // namespace tavu
