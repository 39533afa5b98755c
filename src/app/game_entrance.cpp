#include "app/game_entrance.h"

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/databases/database_manager.h"
#include "data/local_data.h"
#include "data/local_pack.h"
#include "data/prototype_storage.h"
#include "engine/animation/animator.h"
#include "engine/core/dispatcher.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/scene/singleton.h"
#include "game/account/account_manager.h"
#include "game/actors/audio/audio_manager.h"
#include "game/ai/ai_manager.h"
#include "game/events.h"
#include "game/rules/common/colors.h"
#include "protocol/config_sync.h"
#include "protocol/events.h"
#include "protocol/requests.h"
#include "shell/asset_manager.h"
#include "shell/deployment.h"
#include "shell/events.h"
#include "shell/fade_manager.h"
#include "shell/game_debug.h"
#include "shell/game_manager.h"
#include "shell/job.h"
#include "shell/notify_mgr.h"
#include "shell/while_alive.h"
#include "ui/events.h"
#include "ui/features/battle/hud/battle_hud_manager.h"
#include "ui/features/common/root/feature_settings.h"
#include "ui/framework/module_asset.h"
#include "ui/framework/ui_hub.h"

namespace tavu {
namespace {

constexpr float kFadeInSeconds = 0.5f;
constexpr float kInitSeconds = 1;
constexpr int kRenderWidth = 720;
constexpr int kLaunchMusic = 100001;

// The shares of the loading bar.
constexpr float kStartShare = 0.1f;
constexpr float kPrototypeShare = 0.7f;
constexpr float kAssetBundleShare = 0.2f;

constexpr MessageId kDownloadQuestion{4962};

void ApplyFrameRate() {
  constexpr std::string_view kKey = "SetupFps";
  constexpr int kLowest = 24;
  constexpr int kFallback = 60;
  if (LD::GetInt(kKey) < kLowest) LD::Set(kKey, PrototypeStorage::Instance().s_server_setting->android_default_fps);
  const int rate = LD::GetInt(kKey);
  Time::SetTargetFrameRate(rate < kLowest ? kFallback : rate);
}

constexpr float kBytesPerMegabyte = 1024 * 1024;

/// "#.##" writes nothing for a size under 0.005, and the question would start with its unit.
std::string DownloadSizeText(float megabytes) {
  std::string text = FormatNumber(megabytes, "#.##");
  return text.empty() ? FormatNumber(megabytes, "0.##") : text;
}

void FollowAccount() { AccountManager::Instance().RegisterServerEvents(); }

void StopFollowingAccount() { AccountManager::Instance().UnRegisterServerEvents(); }

void LogProgress(float progress) { LogInfo("DownloadAssetBundle progress:[{}]", progress); }

// Pages whose first opening would build their templates, those of the tabs they create hidden and those of their
// lists' cells, and draw the sprites these name, all in one frame: built while the loading screen is up instead, so
// that a first opening costs what a later one does. Of the sprites that code picks from the data, only the item
// frames of each quality are drawn ahead (the other frames named after a quality share their pictures); the rest,
// such as the items' icons, are drawn when shown.
constexpr std::string_view kPreparedTemplates[] = {
    // The forge's melting tab, its suit tabs and its selection.
    "UI_MeltingShop", "UI_ItemCommonItem_Equip_MeltPick", "UI_MeltShop_Suit", "UI_ItemSuitPaper",
    "UI_ItemSuitPartInMelthShopSuit", "UI_ItemSuitEffectInMelthShopSuit", "UI_MeltShop_SuitLevelUp",
    "UI_EquipSelect_Melt", "UI_ItemEquip_Melt",
    // A slot's replacement list, its cell and the piece inside the cell, which also shows the piece worn.
    "UI_EquipSelect_Chara", "UI_ItemEquip_Chara", "UI_ItemCommonItem_Equip_EquipOrMelt",
    // The stamp sale and its cell, whose building would add some 6 ms to the frame that opens a sale.
    "UI_StampSell", "UI_ItemStampInStampSell"};

class GEStateEntry final : public StateHook {
  TAVU_REFLECTED(GEStateEntry);

  void OnStateEnter(Animator&, const StateInfo&) override { GameEntrance::AskEntry(); }
  void OnStateUpdate(Animator& animator, const StateInfo&) override {
    if (GameEntrance::Instance()->Inited() && DataStorage::Instance().my_version_info)
      animator.SetBool("GameInited", true);
  }
};

/// The tables themselves are asked for by the loading screen.
class GEStateDownloadPrototype final : public StateHook {
  TAVU_REFLECTED(GEStateDownloadPrototype);

  void OnStateEnter(Animator&, const StateInfo&) override { DatabaseManager::Instance().InitDatabases(); }
};

class GEStateDownloadAssetBundle final : public StateHook {
  TAVU_REFLECTED(GEStateDownloadAssetBundle);

  void OnStateEnter(Animator&, const StateInfo&) override { GameEntrance::Instance()->CheckAssetBundles(); }
};

class GEStateLoadAudio final : public StateHook {
  TAVU_REFLECTED(GEStateLoadAudio);

  void OnStateEnter(Animator&, const StateInfo&) override { GameEntrance::Instance()->LoadAudio(); }
};

class GEStateInitAssets final : public StateHook {
  TAVU_REFLECTED(GEStateInitAssets);

  void OnStateEnter(Animator&, const StateInfo&) override { GameEntrance::Instance()->InitAssets(); }
};

class GEStateToLogin final : public StateHook {
  TAVU_REFLECTED(GEStateToLogin);

  void OnStateEnter(Animator& animator, const StateInfo&) override {
    GameEntrance::Instance()->GotoLogin();
    animator.SetEnabled(false);
  }
};

TAVU_REFLECT(GEStateEntry, void);
TAVU_REFLECT(GEStateDownloadPrototype, void);
TAVU_REFLECT(GEStateDownloadAssetBundle, void);
TAVU_REFLECT(GEStateLoadAudio, void);
TAVU_REFLECT(GEStateInitAssets, void);
TAVU_REFLECT(GEStateToLogin, void);

}  // namespace

void GameEntrance::PrepareHeavyPages() {
  for (const std::string_view name : kPreparedTemplates) {
    if (!Module_Asset::GetTemplateRef(name)) LogError("there is no template '{}' to prepare", name);
  }
  for (const ItemQualityType quality : {ItemQualityType::White, ItemQualityType::Green, ItemQualityType::Blue,
                                        ItemQualityType::Purple, ItemQualityType::Orange}) {
    const std::string frame = UIFeatureCommon::GetQualityImg(quality);
    if (!Module_Asset::LoadSprite(frame)) LogError("there is no sprite '{}' to prepare", frame);
  }
}

TAVU_REFLECT(GameEntrance, Component, useAssetBundle);

Handle<GameEntrance> GameEntrance::Instance() { return Singleton<GameEntrance>::Find(); }

void GameEntrance::OnCreated() {
  Job::Make(GameInitJob());
  SetListening(true);
}

void GameEntrance::SetListening(bool listening) {
  NotifyMgr::SetListening(listening, Events::UiCheckServerAssets, this, &GameEntrance::StartDownload);
  NotifyMgr::SetListening(listening, Events::ServerPrototypeInitProgress, this, &GameEntrance::SetPrototypeProgress);
  NotifyMgr::SetListening(listening, Events::ServerPrototypeInitFailed, this, &GameEntrance::OnPrototypeFailed);
  NotifyMgr::SetListening(listening, Events::ServerGetPrototypeEntry, this, &GameEntrance::OnEntryAnswered);
  NotifyMgr::SetListening(listening, Events::ServerPrototypeCompleteProgress, this,
                          &GameEntrance::DownloadPrototypeComplete);
  NotifyMgr::SetListening(listening, Events::UiLoginEnd, StopFollowingAccount);
  NotifyMgr::SetListening(listening, Events::UISignOut, FollowAccount);
  if (listening) {
    FollowAccount();
  } else {
    StopFollowingAccount();
  }
}

void GameEntrance::Reach(std::string_view milestone) { GetComponent<Animator>()->SetBool(milestone, true); }

Routine GameEntrance::GameInitJob() {
  co_await NextFrame();
  FadeManager::Instance().FadeIn(kFadeInSeconds, true);
  GameDebug::SwitchDebugLog(false);
  AudioManager::Instance().Init();
  Feature_Settings::Init();  // `Init` has just put the player's volumes back to full.
  GameManager::SetResolution(kRenderWidth);
  co_await WaitSeconds(kInitSeconds);
  inited_ = true;
}

void GameEntrance::SetPrototypeProgress(float progress) {
  if (std::exchange(prototypeProgress_, progress) != progress) UpdateProgress();
}

void GameEntrance::SetAssetBundleProgress(float progress) {
  assetBundleProgress_ = progress;
  UpdateProgress();
}

void GameEntrance::UpdateProgress() {
  totalProgress_ = kStartShare + kPrototypeShare * prototypeProgress_ + kAssetBundleShare * assetBundleProgress_;
  // Tables are also reloaded in mid-game, when nothing would close the loading screen again.
  if (!completed_) NotifyMgr::Broadcast(Events::GameServerResourceUpdate, totalProgress_);
}

void GameEntrance::OnPrototypeFailed() {
  OfferRetry([] { DataManager::initPrototype(true); });
}

void GameEntrance::AskEntry() {
  Protocol_prototype::GetPrototypeEntry(Deployment::Current().appVersion, Deployment::Current().packageName);
}

// A refusal this early comes before the error tables, so nothing else would tell the player or ask again.
void GameEntrance::OnEntryAnswered(int code) {
  if (code != 0) OfferRetry(AskEntry);
}

void GameEntrance::OfferRetry(std::function<void()> retry) {
  if (completed_) return;
  // Before the first synchronisation, the texts come from the pack that ships with the client.
  if (PrototypeStorage::Instance().dict_message_config.empty()) {
    DataManager::LoadAllPrototypeMD5();
    DataManager::LoadPrototype("dict_message_config");
  }
  UIHub::LoadCheckDialog_Notify(DataParserHelper::getMessage(Messages::kConnectionFailed), UIHub::ConfirmButton(),
                                [retry = std::move(retry)](UIEnum_CheckDlgBtnType) { retry(); });
}

void GameEntrance::Attempt(std::string_view step, const std::function<void()>& work) {
  try {
    work();
  } catch (const std::exception& fault) {
    if (completed_) throw;
    LogError("The start-up failed at {}: {}", step, fault.what());
    OfferRetry(WhileAlive(this, [this, step = std::string(step), work] { Attempt(step, work); }));
  }
}

void GameEntrance::DownloadPrototypeComplete() {
  if (!DatabaseManager::Instance().Inited()) {
    Job::Make(PatchDatabasesOnceLoaded());
    return;
  }
  if (PatchDatabases()) Dispatcher::Post(WhileAlive(this, [this] { Reach("StartDownloadAssetBundle"); }));
}

Routine GameEntrance::PatchDatabasesOnceLoaded() {
  while (!DatabaseManager::Instance().Inited()) co_await NextFrame();
  if (PatchDatabases()) Reach("StartDownloadAssetBundle");
}

bool GameEntrance::PatchDatabases() {
  // A reload in mid-game has nothing to fall back to.
  if (completed_) {
    DatabaseManager::Instance().UpdateByPrototype();
    return true;
  }
  // Everything after this point reads the settings without asking.
  std::vector<std::string> missing;
  for (const StoreSlot& slot : PrototypeStorage::Instance().Slots()) {
    if (slot.IsSingle() && !slot.Single()) missing.emplace_back(slot.RecordName());
  }
  try {
    if (!missing.empty()) throw std::runtime_error("the configuration has no " + Join(missing, ", "));
    DatabaseManager::Instance().UpdateByPrototype();
    return true;
  } catch (const std::exception& fault) {
    LogError("The start-up failed at the configuration: {}", fault.what());
    OnPrototypeFailed();
    return false;
  }
}

void GameEntrance::CheckAssetBundles() {
  Attempt("the packages",
          [this] { AssetManager::Instance().InitAssetBundle({}, WhileAlive(this, &GameEntrance::OnManifestLoaded)); });
}

void GameEntrance::OnManifestLoaded() {
  if (std::exchange(packagesChecked_, true)) return;
  NotifyMgr::AddListener(Events::DownLoadAssetBundleFromServerComplete, this, &GameEntrance::DownloadAssetBundleDone);
  NotifyMgr::AddListener(Events::DownLoadAssetBundleFromServerProgress, LogProgress);
  const PackageLoader& loader = AssetManager::Instance().Loader();
  if (!loader.Manifest() || loader.Manifest()->packages.empty()) return DownloadAssetBundle();

  std::vector<std::string> names;
  bool allCached = true;
  float size = 0;
  for (const PackageManifest::Entry& package : loader.Manifest()->packages) {
    LogInfo("{}: [{}]", package.name, package.hash);
    names.push_back(package.name);
    allCached = allCached && loader.IsCached(package.name);
    const auto patch = PrototypeStorage::Instance().dict_patch_config.Find(
        [&](const patch_config& row) { return row.hash_code == package.hash; });
    // A package that the table doesn't list still has its size in the manifest.
    size += patch ? patch->pack_size : static_cast<float>(package.size) / kBytesPerMegabyte;
  }
  if (allCached) return AssetManager::Instance().DownloadAssetBundle(names, false);

  UIHub::LoadCheckDialog_Notify(
      Replace(DataParserHelper::getMessage(kDownloadQuestion), "%num%", DownloadSizeText(size)),
      UIHub::ConfirmAndCancelButtons(), WhileAlive(this, [this, names](UIEnum_CheckDlgBtnType answer) {
        if (answer != UIEnum_CheckDlgBtnType::Confirm) return DownloadAssetBundle();
        AssetManager::Instance().DownloadAssetBundle(names, true);
      }));
}

void GameEntrance::DownloadAssetBundleDone(bool success) {
  if (success) AssetManager::Instance().CreateDependencyRelationship();
  DownloadAssetBundle();
}

void GameEntrance::DownloadAssetBundle() {
  if (useAssetBundle) {
    AssetManager::Instance().InitAssetBundle(WhileAlive(this, &GameEntrance::SetAssetBundleProgress),
                                             WhileAlive(this, &GameEntrance::DownloadComplete));
  } else {
    SetAssetBundleProgress(1);
    DownloadComplete();
  }
}

void GameEntrance::LoadAudio() {
  Attempt("the sounds",
          [this] { AudioManager::Instance().LoadAudio(WhileAlive(this, [this] { Reach("AudioLoadComplete"); })); });
}

void GameEntrance::InitAssets() {
  Attempt("the preloads", [this] {
    ApplyFrameRate();
    AIManager::PreloadAssets();
    BattleHUDManager::Instance().PreloadAssets();
    PrepareHeavyPages();
    AccountManager::Instance().Init();
    Reach("InitializeAssetsComplete");
  });
}

void GameEntrance::GotoLogin() {
  if (std::exchange(completed_, true)) return;
  NotifyMgr::Broadcast(Events::GameServerResourceComplete);
  AudioManager::Instance().PlayBGMByEnum(kLaunchMusic);
}

void RegisterGameEntrance() {
  RegisterTypes<GameEntrance, GEStateEntry, GEStateDownloadPrototype, GEStateDownloadAssetBundle, GEStateLoadAudio,
                GEStateInitAssets, GEStateToLogin>();
}

}  // namespace tavu
