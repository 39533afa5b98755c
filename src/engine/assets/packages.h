#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/core/ordered_map.h"

namespace tavu {

/// A zip file of content, laid out as under the content root.
class AssetPackage : public AssetStore {
 public:
  using AssetStore::AssetStore;

  /// Empty if the bytes are no zip file.
  static Ref<AssetPackage> Open(std::string_view bytes);
  static Ref<AssetPackage> OpenFile(const std::filesystem::path& file);

  /// The full paths, in lower case, of all but the scenes.
  std::vector<std::string> AssetNames() const;
  /// Each ends in `kSceneExtension`.
  std::vector<std::string> ScenePaths() const;
  static constexpr std::string_view kSceneExtension = ".xml";
};

/// The packages that a server offers.
struct PackageManifest {
  struct Entry {
    std::string name;
    /// The MD5 of the package's file, in hexadecimal.
    std::string hash;
    std::int64_t size = 0;
    std::vector<std::string> dependencies;
  };

  const Entry* Find(std::string_view name) const;

  /// The manifest package is a zip file that holds "manifest.json". Nothing if it is malformed.
  static std::optional<PackageManifest> FromPackage(std::string_view bytes);
  std::string ToPackage() const;

  std::vector<Entry> packages;
};

/// The fetch of a manifest or of a package.
class PackageFetch final : public AsyncOperation {
 public:
  bool IsDone() const override { return done; }
  float Progress() const override { return done ? 1 : progress; }

  /// Game seconds without a byte after which a download is given up.
  static constexpr float kSilenceTimeout = 20;

  bool done = false;
  float progress = 0;
  /// Empty unless it has failed.
  std::string error;
  /// It failed for want of an answer, which asking again may well get.
  bool timed_out = false;
  Ref<AssetPackage> package;
};

/// Fetches packages through a cache in the data folder, and keeps the table of those that are loaded.
class PackageLoader : public Tracked {
 public:
  static constexpr std::string_view kPlatformFolder = "Android";

  /// The base address becomes this address, the platform folder and "/".
  void SetSourceUrl(std::string_view url);
  const std::string& BaseUrl() const { return base_url_; }

  /// Downloads the manifest package, which is named like the platform folder. Empty if no address is set.
  Ref<PackageFetch> Initialize();
  /// Null until a manifest has been obtained.
  const PackageManifest* Manifest() const { return manifest_ ? &*manifest_ : nullptr; }

  /// Whether the cache holds the package under its present address and manifest hash.
  bool IsCached(std::string_view name) const;
  /// Forgets every package that the cache holds, of any address.
  static void ClearCache();
  /// From the cache, or else downloaded, checked against its hash and cached. It isn't entered as loaded.
  Ref<PackageFetch> Fetch(std::string name);

  /// Enters a package unless its name is there already.
  void AddLoaded(const std::string& name, Ref<AssetPackage> package);
  const OrderedMap<std::string, Ref<AssetPackage>>& Loaded() const { return loaded_; }
  /// Empty, with the reason in `error`, if the package or one that it depends on isn't loaded.
  Ref<AssetPackage> GetLoaded(const std::string& name, std::string& error) const;

 private:
  Routine FetchManifest(Ref<PackageFetch> fetch);
  static Routine FetchPackage(Ref<PackageFetch> fetch, std::string url, std::string hash);
  const PackageManifest::Entry* FindEntry(std::string_view name) const;
  /// Direct and indirect.
  std::vector<std::string> DependenciesOf(const std::string& name) const;

  std::string base_url_;
  std::optional<PackageManifest> manifest_;
  OrderedMap<std::string, Ref<AssetPackage>> loaded_;
};

}  // namespace tavu
