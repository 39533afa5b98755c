#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/packages.h"
#include "engine/core/ordered_map.h"
#include "engine/core/signal.h"

namespace tavu {

namespace gui {
struct Sprite;
}

/// What the asset manager needs from the layers above it.
class IAssetHost {
 public:
  virtual ~IAssetHost() = default;

  /// The server address that packages lie under, ending in "/".
  virtual std::string BaseUrl() const = 0;
  virtual std::string Message(int id) const = 0;
};

/// One asynchronous load. A routine can `co_await` it.
class AssetLoadOp final : public AsyncOperation {
 public:
  bool IsDone() const override { return done_; }
  float Progress() const override { return done_ ? 1 : progress_; }

  std::string AssetPath;
  /// Empty until done, and after that if there is no such asset.
  AnyAsset Asset;

 private:
  friend class AssetManager;

  bool done_ = false;
  float progress_ = 0;
};

/// Loads assets by name, from downloaded packages first and the built-in content second, and fetches the packages.
class AssetManager {
 public:
  using ProgressCallback = std::function<void(float progress)>;
  using LoadCallback = std::function<void(const AnyAsset& asset)>;

  static AssetManager& Instance();
  /// Forgets the host, the manifest, the packages and the callbacks, as at launch.
  void Reset() { *this = AssetManager(); }
  void SetHost(Ref<IAssetHost> host) { host_ = std::move(host); }

  /// What packages know an asset by: the file's name up to its first ".", in lower case.
  static std::string AssetKey(std::string_view name);

  /// Empty, without a log, if there is no such asset. Built-in assets count only with `tryResource`.
  AnyAsset LoadAsset(std::string_view name, std::type_index type, bool tryResource);
  template <class T>
  Ref<T> LoadAsset(std::string_view name, bool tryResource = true) {
    return LoadAsset(name, typeid(T), tryResource).template As<T>();
  }
  /// A path that has been loaded before completes within the call.
  Ref<AssetLoadOp> LoadAssetAsync(std::string path, std::type_index type, ProgressCallback progress = {},
                                  LoadCallback complete = {});
  /// The placeholder for a missing icon.
  Ref<gui::Sprite> DummyIcon();

  /// The address of this client version's packages.
  std::string AssetURL() const;
  PackageLoader& Loader() { return loader_; }
  /// Fetches the manifest; `Loader().Manifest()` then tells whether there is one. The callbacks stay, and hear later
  /// initialisations too.
  void InitAssetBundle(ProgressCallback progress = {}, std::function<void()> complete = {});
  /// Fetches the packages in order through the cache, stopping at the first failure. `notify` adds progress events.
  void DownloadAssetBundle(std::vector<std::string> names, bool notify);
  /// Makes the assets of the fetched packages known by key. The first package to hold a key keeps it.
  void CreateDependencyRelationship();
  /// The package that holds a level; empty if none does.
  std::string PackageOfLevel(std::string_view level) const { return ValueOr(packageByLevel_, level); }

  // Single packages, kept as plain files under `AssetBundleSavePath`.

  static std::filesystem::path AssetBundleSavePath();
  void DownLoadAssetBundleFromServer(std::string name);
  bool SaveAsset2LocalFile(const std::filesystem::path& folder, const std::string& name, std::string_view bytes);
  AnyAsset LoadAssetFromLocalAssetBundle(const std::string& package, std::string_view asset, bool reload);
  /// Only opens the package, and gives the names of its assets.
  std::vector<std::string> LoadlevelFromLocalAssetBundle(const std::string& package, bool reload);

 private:
  Routine InitJob();
  Routine LoadAssetJob(Ref<AssetLoadOp> op, Ref<AssetRequest> request, ProgressCallback progress,
                       LoadCallback complete);
  Routine DownloadBatchJob(std::vector<std::string> names, bool notify);
  Routine DownloadFileJob(std::string name);
  void ReportFailedDownload(std::string_view name, std::string_view reason) const;
  Ref<AssetPackage> OpenLocalPackage(const std::string& name, bool reload);
  std::string Message(int id) const { return host_ ? host_->Message(id) : std::string(); }

  Ref<IAssetHost> host_;
  PackageLoader loader_;
  Ref<gui::Sprite> dummyIcon_;
  std::set<std::string> loadedResources_;
  OrderedMap<std::string, Ref<AssetPackage>> localPackages_;
  OrderedMap<std::string, std::string> packageByAsset_;
  OrderedMap<std::string, std::string> packageByLevel_;
  Signal<float> onInitProgress_;
  Signal<> onInitComplete_;
};

/// The part of a path after its last "/".
inline std::string_view FileNameOf(std::string_view path) { return path.substr(path.rfind('/') + 1); }

}  // namespace tavu
