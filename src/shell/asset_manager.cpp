/*
 * Finds assets by a key made from their file names, first in the package that is indexed under the
 * key and then in the built-in content. Packages arrive through the loader in batches, or singly
 * as files on disk, by routines that poll once a frame and report through callbacks or bus events.
 * A fetched batch is found by key only once `CreateDependencyRelationship` has indexed it.
 */
#include "shell/asset_manager.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/device/codecs.h"
#include "engine/device/files.h"
#include "engine/device/http.h"
#include "engine/gui/sprite.h"
#include "shell/events.h"
#include "shell/game_manager.h"
#include "shell/job.h"
#include "shell/notify_mgr.h"

namespace tavu {
namespace {

constexpr int kDownloadFailedMessage = 4964;
constexpr int kManifestAttempts = 3;
constexpr int kFileSavedMessage = 4965;

}  // namespace

AssetManager& AssetManager::Instance() {
  static auto& manager = *new AssetManager;  // Never freed: its assets refer to other static objects.
  return manager;
}

// "ui/Icon_A.png.bytes" becomes "icon_a". A name without a "." is kept whole, as the search then
// gives the largest position.
std::string AssetManager::AssetKey(std::string_view name) {
  const std::string_view file = FileNameOf(name);
  return ToLower(file.substr(0, file.find('.')));
}

AnyAsset AssetManager::LoadAsset(std::string_view name, std::type_index type, bool tryResource) {
  if (name.empty()) {
    LogError("Asset name is null");
    return {};
  }
  const std::string key = AssetKey(name);
  AnyAsset asset;
  // An indexed key whose package isn't loaded ends the search here with a logged error; the
  // built-in content isn't tried. It is tried when the package is loaded but yields no such asset.
  if (const std::string packageName = ValueOr(packageByAsset_, key); !packageName.empty()) {
    std::string error;
    const Ref<AssetPackage> package = loader_.GetLoaded(packageName, error);
    if (!package) {
      LogError(error);
      return {};
    }
    asset = package->Load(key, type);
  }
  if (!asset && tryResource) {
    asset = Assets::Load(key, type);
    if (asset) loadedResources_.insert(key);
  }
  return asset;
}

Ref<AssetLoadOp> AssetManager::LoadAssetAsync(std::string path, std::type_index type, ProgressCallback progress,
                                              LoadCallback complete) {
  const auto op = MakeRef<AssetLoadOp>();
  op->AssetPath = path;
  const std::string key = AssetKey(path);
  Ref<AssetRequest> request;
  if (const std::string packageName = ValueOr(packageByAsset_, key); !packageName.empty()) {
    std::string error;
    // If the package isn't loaded, the request stays empty, and the operation finishes below with
    // an empty asset.
    if (const Ref<AssetPackage> package = loader_.GetLoaded(packageName, error))
      request = package->LoadAsync(key, type);
  } else if (loadedResources_.contains(path)) {
    op->Asset = Assets::Load(path, type);
  } else {
    request = Assets::LoadAsync(path, type);
  }

  if (request) {
    Job::Make(LoadAssetJob(op, request, std::move(progress), std::move(complete)));
  } else {
    // Here the callback runs before the caller has received the operation, so it must work from
    // its argument alone.
    op->done_ = true;
    if (complete) complete(op->Asset);
  }
  return op;
}

// The parameters are taken by value because the routine outlives the call that starts it;
// references could dangle after the first suspension.
Routine AssetManager::LoadAssetJob(Ref<AssetLoadOp> op, Ref<AssetRequest> request, ProgressCallback progress,
                                   LoadCallback complete) {
  while (!request->IsDone()) {
    op->progress_ = request->Progress();
    if (progress) progress(op->progress_);
    co_await NextFrame();
  }
  // Nothing suspends between these steps, so a routine that waits for the operation finds its
  // asset in place. The last progress reported to the callback may be below 1.
  op->done_ = true;
  op->Asset = request->Result();
  if (op->Asset) loadedResources_.insert(op->AssetPath);
  if (complete) complete(op->Asset);
}

Ref<gui::Sprite> AssetManager::DummyIcon() {
  // A failed search isn't remembered, so the next call looks again.
  if (!dummyIcon_) dummyIcon_ = gui::FindSprite("Icon_Dummy");
  return dummyIcon_;
}

std::string AssetManager::AssetURL() const {
  return fmt::format("{}AssetBundle/{}/", host_ ? host_->BaseUrl() : "", GameManager::ClientVersionInt());
}

void AssetManager::InitAssetBundle(ProgressCallback progress, std::function<void()> complete) {
  // The callbacks and the address are set before the job is made, so that its first steps already
  // find them.
  if (progress) onInitProgress_.Add(std::move(progress));
  if (complete) onInitComplete_.Add(std::move(complete));
  loader_.SetSourceUrl(AssetURL());
  Job::Make(InitJob());
}

Routine AssetManager::InitJob() {
  // A fetch that couldn't start, or that ended without timing out, leaves the loop at once. The
  // completion signal is raised in each case, so it doesn't mean that there is a manifest.
  for (int attempt = 1;; ++attempt) {
    const Ref<PackageFetch> manifest = loader_.Initialize();
    if (!manifest) LogError("Init Asset Manager fail!");
    while (manifest && !manifest->IsDone()) {
      onInitProgress_.Raise(manifest->Progress());
      co_await NextFrame();
    }
    // A manifest that never came is asked for again; after the last attempt the packages are left out, as without one.
    if (!manifest || !manifest->timed_out || attempt == kManifestAttempts) break;
    LogWarning("The package manifest didn't come; asking again");
  }
  onInitComplete_.Raise();
}

void AssetManager::DownloadAssetBundle(std::vector<std::string> names, bool notify) {
  Job::Make(DownloadBatchJob(std::move(names), notify));
}

// The routine owns the list across frames. An empty list goes straight to the successful
// completion event.
Routine AssetManager::DownloadBatchJob(std::vector<std::string> names, bool notify) {
  float completed = 0;
  for (const std::string& name : names) {
    const Ref<PackageFetch> fetch = loader_.Fetch(name);
    co_await NextFrame();
    while (!fetch->IsDone()) {
      if (notify)
        NotifyMgr::Broadcast(Events::DownLoadAssetBundleFromServerProgress,
                             (completed + fetch->Progress()) / names.size());
      co_await NextFrame();
    }
    if (!fetch->error.empty()) {
      // The packages added before the failure stay loaded, and the completion event is sent once,
      // with false.
      ReportFailedDownload(name, fetch->error);
      co_return;
    }
    ++completed;
    loader_.AddLoaded(name, fetch->package);
  }
  NotifyMgr::Broadcast(Events::DownLoadAssetBundleFromServerComplete, true);
}

// Both download jobs report failures through this, so their listeners get the same completion
// event as for a success, but with false.
void AssetManager::ReportFailedDownload(std::string_view name, std::string_view reason) const {
  LogWarning("{}{} ({})", Message(kDownloadFailedMessage), name, reason);
  NotifyMgr::Broadcast(Events::DownLoadAssetBundleFromServerComplete, false);
}

// Existing entries are kept, so it can be called again after further downloads. Level names keep
// their case, unlike asset keys, and `PackageOfLevel` must be asked with the same spelling.
void AssetManager::CreateDependencyRelationship() {
  for (const auto& [name, package] : loader_.Loaded()) {
    for (const std::string& asset : package->AssetNames()) packageByAsset_.try_emplace(AssetKey(asset), name);
    for (const std::string& scene : package->ScenePaths()) {
      packageByLevel_.try_emplace(Replace(FileNameOf(scene), AssetPackage::kSceneExtension, ""), name);
    }
  }
}

std::filesystem::path AssetManager::AssetBundleSavePath() { return files::DataFolder() / "DL/AB"; }

void AssetManager::DownLoadAssetBundleFromServer(std::string name) { Job::Make(DownloadFileJob(std::move(name))); }

Routine AssetManager::DownloadFileJob(std::string name) {
  const HttpRequest request =
      HttpRequest::Get(fmt::format("{}{}/{}", AssetURL(), PackageLoader::kPlatformFolder, name));
  // The body runs before the first test, so at least one progress event is sent and one frame
  // passes even if the request is already done.
  do {
    NotifyMgr::Broadcast(Events::DownLoadAssetBundleFromServerProgress, request.Progress());
    co_await NextFrame();
  } while (!request.IsDone());

  // The entry points into the manifest, so it is looked up after the last wait and used before
  // anything can suspend.
  const PackageManifest::Entry* listed = loader_.Manifest() ? loader_.Manifest()->Find(name) : nullptr;
  if (!request.Error().empty()) {
    ReportFailedDownload(name, request.Error());
  } else if (listed && !EqualsIgnoreCase(listed->hash, codecs::Md5Hex(request.Body()))) {
    ReportFailedDownload(name, "it doesn't match its hash");
  } else {
    // The event carries the result of the save: a download that arrives but can't be written
    // counts as failed.
    NotifyMgr::Broadcast(Events::DownLoadAssetBundleFromServerComplete,
                         SaveAsset2LocalFile(AssetBundleSavePath(), name, request.Body()));
  }
}

bool AssetManager::SaveAsset2LocalFile(const std::filesystem::path& folder, const std::string& name,
                                       std::string_view bytes) {
  // A name that would lead outside the folder gives no path, and nothing is written. A failed
  // write returns false without a log here.
  const std::optional<files::Path> file = files::SafeJoin(folder, name);
  if (!file) LogError("The package name \"{}\" leads out of its folder", name);
  if (!file || !files::Write(*file, bytes)) return false;
  LogInfo(name + Message(kFileSavedMessage));
  return true;
}

Ref<AssetPackage> AssetManager::OpenLocalPackage(const std::string& name, bool reload) {
  // This refers to the cache's own slot, so the assignment below updates the cache. A failed open
  // leaves null there and is tried again by the next call; a failed reload also drops the package
  // that was cached.
  Ref<AssetPackage>& package = localPackages_[name];
  if (reload || !package) {
    const std::optional<files::Path> file = files::SafeJoin(AssetBundleSavePath(), name);
    package = file ? AssetPackage::OpenFile(*file) : nullptr;
  }
  return package;
}

AnyAsset AssetManager::LoadAssetFromLocalAssetBundle(const std::string& package, std::string_view asset, bool reload) {
  const Ref<AssetPackage> opened = OpenLocalPackage(package, reload);
  return opened ? opened->Load(asset) : AnyAsset();
}

std::vector<std::string> AssetManager::LoadlevelFromLocalAssetBundle(const std::string& package, bool reload) {
  const Ref<AssetPackage> opened = OpenLocalPackage(package, reload);
  return opened ? opened->AssetNames() : std::vector<std::string>();
}

}  // namespace tavu
