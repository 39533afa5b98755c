/*
 * Runs the login flow behind the panels, from the loading screen to the entry into the game. The
 * single scene subscribes to server and platform events, and its handlers decide which panel opens
 * next. Guest and SDK logins both arrive at LoginAccount, which fetches the characters before
 * LoginMain opens. Selecting a character sets the account's current player, which must happen
 * before EnterCharacterSelect. Notes between panels travel in TD, while the guest's account and
 * password are kept in LD.
 */
#include "ui/features/login/login_scene.h"

#include <random>

#include "data/conditions/message_ids.h"
#include "data/data_manager.h"
#include "data/data_storage.h"
#include "data/local_data.h"
#include "data/prototype_storage.h"
#include "engine/platform/platform.h"
#include "game/account/account_manager.h"
#include "game/account/system_statistic.h"
#include "game/character/player.h"
#include "game/events.h"
#include "game/modes/mode_switch.h"
#include "game/player/player_manager.h"
#include "game/player/system_unlock_manager.h"
#include "game/rules/login/account_rules.h"
#include "net/platform_manager.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "shell/game_manager.h"
#include "shell/job.h"
#include "shell/time_watcher.h"
#include "ui/events.h"
#include "ui/features/common/root/loading.h"
#include "ui/features/login/login_support.h"
#include "ui/modules/guide/module_guide.h"

namespace tavu {
namespace {

constexpr std::string_view kLoginTypeKey = "LoginType";
constexpr std::string_view kCreateTypeKey = "AccountCreateType";
/// The login type and the creation type of the device's own account.
constexpr int kGuest = 0;
// Sent in place of an account name. CreateAccount later saves the name found in the account info.
constexpr const char* kServerChosenName = "[auto]";
constexpr int kNqCheckType = 1000;

constexpr const char* kCleanTimer = "UI_Login_CleanScene";
constexpr std::uint32_t kCleanDelayMs = 500;
constexpr float kEnteringProgress = 0.01f;

constexpr MessageId kUpdateOffered{10084};
constexpr MessageId kUpdateNeeded{10085};
constexpr MessageId kLater{10087};

// A positive approve_version changes the login panel to the account-and-password one and keeps
// CheckToLogin from logging a guest in by itself.
bool IsUnderReview() { return PrototypeStorage::Instance().s_shop_setting->approve_version > 0; }

// A password fixed by the deployment wins. Otherwise a number from 0 to 999999 is drawn and padded
// to six digits, so 42 becomes 000042.
std::string NewGuestPassword() {
  if (const std::string& fixed = Deployment::Current().guestPassword; !fixed.empty()) return fixed;
  std::random_device entropy;  // The game's own generator can be seeded.
  return fmt::format("{:06}", std::uniform_int_distribution(0, 999'999)(entropy));
}

/// For an account without characters, which goes on from there to creation.
void OpenLoginMainForNewcomer() {
  TD::obj.Set(UIScene_Login::kCreationOriginKey, UIScene_Login::LoginPanel());
  // LoginMain holds this key from its start to its end, so an open one isn't loaded again. The
  // origin above is noted either way.
  if (!TD::val.Contains(UIScene_Login::kLoginMainOpenKey)) OpenUnlessOpen(UIPanelType::LoginMain);
}

}  // namespace

UIScene_Login& UIScene_Login::Instance() {
  static auto& scene = *new UIScene_Login;  // Never freed: panels still close as the program ends.
  return scene;
}

// As the scene is never freed, these subscriptions last as long as the program, and replies also
// arrive while another scene is current.
UIScene_Login::UIScene_Login() {
  NotifyMgr::AddListener(Events::ServerLoginAccount, this, &UIScene_Login::LoginAccount);
  NotifyMgr::AddListener(Events::ServerCreateAccount, this, &UIScene_Login::CreateAccount);
  NotifyMgr::AddListener(Events::ServerBindAccount, this, &UIScene_Login::BindAccount);
  NotifyMgr::AddListener(Events::ServerEnterCharacter, this, &UIScene_Login::EnterGame_LoginCharaSelect);
  NotifyMgr::AddListener(Events::GamePlatformLogin, this, &UIScene_Login::OnGamePlatformLogin);
}

UIPanelType UIScene_Login::LoginPanel() { return IsUnderReview() ? UIPanelType::LoginMain_BS : UIPanelType::Login; }

void UIScene_Login::OnEnter() { UIScene::current = this; }

void UIScene_Login::OnExit() { UIScene::current = nullptr; }

bool UIScene_Login::IsMainMenuDefaultPanel(UIPanelType panelType) const {
  return panelType == UIPanelType::LoginBg || panelType == UIPanelType::Login;
}

void UIScene_Login::GetServerData() { Job::Make(WaitForVersion()); }

// Looks for the version record once per frame. The loading panel opens before the broadcast, so it
// is there when the asset check is announced.
Routine UIScene_Login::WaitForVersion() {
  while (!DataStorage::Instance().my_version_info) co_await NextFrame();
  OpenUnlessOpen(UIPanelType::Loading);
  NotifyMgr::Broadcast(Events::UiCheckServerAssets);
}

void UIScene_Login::CheckToLogin() {
  UIHub::LoadUI(UIPanelType::LoginBg);
  // Any other login type has no way in of its own, so it gets the panel too.
  const bool isGuest = LD::GetInt(kLoginTypeKey) == kGuest;
  // A guest is logged in without a panel only if no platform SDK is in use and the build isn't
  // under review.
  if (isGuest && !PlatformManager::Instance().UsePlatform() && !IsUnderReview()) {
    LoginByAnonymous();
  } else {
    UIHub::LoadUI(LoginPanel());
  }
}

void UIScene_Login::LoginByAnonymous() {
  // An account saved on the device is used again. Only without one is a new account created.
  if (LD::Has(LD::kGuestAccountKey)) {
    LD::Set(kLoginTypeKey, kGuest);
    Protocol_login::LoginAccount(LD::GetString(LD::kGuestAccountKey), LD::GetString(LD::kGuestPasswordKey),
                                 PlatformManager::Instance().DeviceId());
  } else {
    // Marks the coming reply as the guest's. CreateAccount takes the mark and only then saves the
    // password, which waits in localPsw_ until the server has accepted the account.
    TD::val.Set(kCreateTypeKey, kGuest);
    localPsw_ = NewGuestPassword();
    Protocol_login::CreateAccount(kServerChosenName, localPsw_, kGuest, "", "", "");
  }
}

// With the guest's key gone, the next LoginByAnonymous creates a new account. The cached
// characters and equipment slots go too, as they belong to the old one.
void UIScene_Login::ClearLocalAccountData() {
  for (const auto key :
       {LD::kGuestAccountKey, LD::kGuestPasswordKey, kLoginTypeKey, UIFeatureAccount::kSelectedSlotKey}) {
    LD::Remove(key);
  }
  DataStorage::Instance().dict_character_info.Clear();
  DataStorage::Instance().dict_equipslot_info_arr.Clear();
}

void UIScene_Login::CreateAccount(int code) {
  if (code != 0) return OpenUnlessOpen(LoginPanel());
  UIHub::CloseUI(UIPanelType::LoginMain);
  // Taken, so that an account which a tool creates later doesn't replace the guest.
  if (TD::val.Take(kCreateTypeKey, kNoId) == kGuest) {
    // The reply supplies the account name, and the password is the one sent with the request.
    // LoginByAnonymous needs both at the next start.
    LD::Set(LD::kGuestAccountKey, DataStorage::Instance().my_account_info->account);
    LD::Set(LD::kGuestPasswordKey, localPsw_);
    LD::Set(kLoginTypeKey, kGuest);
  }
  OpenLoginMainForNewcomer();
}

void UIScene_Login::LoginAccount(int code) {
  // The subscription outlives the login, so a reply that comes in another scene must not close or
  // open panels there.
  if (UIScene::current != this) return;
  // Both panels close even if the login failed, since they belong to the characters of the login
  // before.
  UIHub::CloseUI(UIPanelType::LoginCharaSelect);
  UIHub::CloseUI(UIPanelType::CharaCreate);
  if (code != 0) return OpenUnlessOpen(LoginPanel());
  UIHub::CloseUI(UIPanelType::Login);  // `LoginMain` goes back to this one even under review.
  UIHub::CloseUI(UIPanelType::LoginMain_BS);
  Protocol_login::GetCharacters(DataManager::my_account_token());
  // If the characters can't be fetched, LoginMain opens all the same, and its start button
  // requests them again.
  ProtocolManager::SetHttpCallback(this, &UIScene_Login::OnCharactersReceived,
                                   [] { OpenUnlessOpen(UIPanelType::LoginMain); });
}

void UIScene_Login::OnCharactersReceived() {
  if (AccountManager::Instance().PlayerSlots().empty()) return OpenLoginMainForNewcomer();
  OpenUnlessOpen(UIPanelType::LoginMain);
}

void UIScene_Login::BindAccount(int code) {
  if (code == 0) OpenUnlessOpen(UIPanelType::LoginCharaSelect);
}

void UIScene_Login::OnGamePlatformLogin(int result) {
  const PlatformManager& platform = PlatformManager::Instance();
  // The platform check also protects the next line, which dereferences the current plugin.
  if (!IsSdkLoginSuccess(result) || !platform.UsePlatform()) return;
  const PlatformPluginBase& plugin = *platform.CurrentPlugin();
  // The Nq distribution is checked by account id with a check type of its own, the others by user
  // token, account id and platform type.
  if (platform.DisType() == EDistributionType::Nq) {
    Protocol_utility::SDKCheck(plugin.AccountId(), "", kNqCheckType);
  } else {
    Protocol_utility::SDKCheck(plugin.UserToken(), plugin.AccountId(), platform.CurrentPlatformType());
  }
  // A valid token leads through the version check to ServerLoginAccount with code 0, so an SDK
  // login goes on in LoginAccount like any other. A failed check broadcasts
  // GamePlatformCheckTokenFail instead.
  ProtocolManager::SetHttpCallback([] { VersionCheck([] { NotifyMgr::Broadcast(Events::ServerLoginAccount, 0); }); },
                                   [] { NotifyMgr::Broadcast(Events::GamePlatformCheckTokenFail); });
}

void UIScene_Login::VersionCheck(std::function<void()> callback) {
  const PrototypeStorage& tables = PrototypeStorage::Instance();
  // The channel row whose app_name equals this build's package name supplies the update URL.
  // Without such a row the general download URL serves.
  const auto channel = tables.dict_channel_config.Find(
      [](const channel_config& row) { return row.app_name == Deployment::Current().packageName; });
  VersionCheck(channel ? channel->update_url : tables.s_server_setting->download_url, std::move(callback));
}

void UIScene_Login::VersionCheck(const std::string& downloadUrl, std::function<void()> callback) {
  const server_setting& setting = *PrototypeStorage::Instance().s_server_setting;
  const int version = GameManager::ClientVersionInt();
  // Below limit_version the update is forced, and from there up to recommended_version it is only
  // offered. With limits of 10 and 12, version 9 must update, 11 may wait and 12 calls back at
  // once.
  const bool forced = version < setting.limit_version;
  if (!forced && version >= setting.recommended_version) return callback();

  DialogButtons buttons{{UIEnum_CheckDlgBtnType::Confirm, DataParserHelper::getMessage(Messages::kUpdate)}};
  if (!forced) buttons[UIEnum_CheckDlgBtnType::Cancel] = DataParserHelper::getMessage(kLater);
  // The answer comes after this function has returned, so the lambda copies the URL and the
  // callback instead of referring to them.
  UIHub::LoadCheckDialog_Notify(DataParserHelper::getMessage(forced ? kUpdateNeeded : kUpdateOffered), buttons,
                                [=](UIEnum_CheckDlgBtnType answer) {
                                  // A forced update has no way round: whatever the answer, the
                                  // download page opens and the program quits. An offered one does
                                  // so only on Confirm, and any other answer continues the login.
                                  if (!forced && answer != UIEnum_CheckDlgBtnType::Confirm) return callback();
                                  platform::OpenUrl(downloadUrl);
                                  platform::RequestQuit();
                                });
}

int UIScene_Login::SelectChar4EnterGame(int slotIndex) {
  AccountManager& account = AccountManager::Instance();
  int uid = kNoId;
  // An index outside the list, or a slot without a player, leaves uid at kNoId and the account's
  // current player unchanged.
  if (slotIndex >= 0 && slotIndex < std::ssize(account.PlayerSlots())) {
    const Ref<PlayerManager>& manager = account.PlayerSlots()[slotIndex]->PlayerInfo();
    if (manager && manager->player()) {
      uid = manager->PlayerUID();
      account.SelectPlayer(uid);
    }
  }
  // The console's id replaces only the result. The account's current player is still the one from
  // the slot.
  return hacked_character_id > 0 ? hacked_character_id : uid;
}

// A character must have been selected before, because CurrentPlayer is dereferenced. Its manager
// becomes the global instance before the request goes out, so it is in place when
// EnterGame_LoginCharaSelect handles the reply.
void UIScene_Login::EnterCharacterSelect(int characterId) {
  PlayerManager::SetInstance(AccountManager::Instance().CurrentPlayer->PlayerInfo());
  Protocol_login::EnterCharacter(DataManager::my_account_token(), characterId);
  UIFeatureLoading::LoadingMapResource(kEnteringProgress);
}

void UIScene_Login::EnterGame_LoginCharaSelect(int code) {
  // Completing the loading screen would lead on to the lobby.
  if (code != 0) return UIFeatureLoading::CancelLoading();
  SystemStatistic::SyncVersion();
  SystemStatistic::SyncLoadingTime();
  SystemStatistic::SyncDeviceInfo();
  // The server's record holds a placeholder power until the client first reports one, and the character list
  // shows that record; report it now rather than at the first battle, which a player may never reach.
  if (const Ref<Player> player = PlayerManager::LocalPlayer()) player->SyncPower();
  SystemUnlockManager::initial();
}

// Returns at once. The named timer runs RealStartEnterGame half a second later.
void UIScene_Login::CleanLoginScene() {
  TimeWatcher::Instance().AddWatcher(kCleanTimer, kCleanDelayMs, false, [this] { RealStartEnterGame(); }, true);
}

// The background closes and the guide, if there is one, registers its conditions before UiLoginEnd
// is broadcast. Entering the game comes last.
void UIScene_Login::RealStartEnterGame() {
  UIHub::CloseUI(UIPanelType::LoginBg);
  if (const auto guide = Module_Guide::Instance()) guide->RegistCondition4Guide();
  NotifyMgr::Broadcast(Events::UiLoginEnd);
  GameManager::EnterGame();
}

void UIScene_Login::CreateCharaProf() { OpenUnlessOpen(UIPanelType::CharaCreate); }

void UIScene_Login::CheckToReloadLoginMainOrCharaSelectUI() {
  // Taken rather than read, so that an old origin can't steer a later return. If none was noted,
  // the login panel opens.
  const Ref<UIPanelType> stored = TD::obj.Take<UIPanelType>(kCreationOriginKey);
  const UIPanelType origin = stored ? *stored : LoginPanel();
  // Going back to the selection keeps the account logged in. Any other origin is a login step,
  // where auto-login would carry the player past the panel.
  if (origin != UIPanelType::LoginCharaSelect) StopAutoLogin();
  UIHub::LoadUI(origin);
}

}  // namespace tavu
