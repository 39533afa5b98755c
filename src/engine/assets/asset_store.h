#pragma once

#include <map>
#include <set>
#include <unordered_map>

#include "engine/assets/assets.h"

namespace tavu {

/// A set of files with the assets loaded from them: the content folder, or a package.
class AssetStore : public std::enable_shared_from_this<AssetStore> {
 public:
  /// Gives a listed path's bytes. Workers call it too.
  using Reader = std::function<std::optional<std::string>(const std::string& path)>;

  AssetStore(std::vector<std::string> paths, Reader reader);

  // As their namesakes in `Assets`, among this store's files only.
  AnyAsset Load(std::string_view name, std::type_index type = typeid(AnyType));
  Ref<AssetRequest> LoadAsync(std::string_view name, std::type_index type = typeid(AnyType));
  void UnloadUnused();
  std::optional<AssetFile> Read(std::string_view name, std::string_view pattern = "*") const;
  std::vector<std::string> List(std::string_view pattern) const;

  bool Has(std::string_view name, std::type_index type) const { return Resolve(name, type).has_value(); }
  /// The stores in which its assets' references are looked up after its own and before the built-in one.
  void SetDependencies(const std::vector<Ref<AssetStore>>& dependencies);
  /// The store whose loader is running, if any, and then its dependencies.
  static std::vector<Ref<AssetStore>> OfRunningLoader();

 private:
  struct Source {
    std::string path;
    const Assets::Loader* loader;
    auto operator<=>(const Source&) const = default;
  };

  std::vector<std::string> Candidates(std::string_view name) const;
  std::optional<Source> Resolve(std::string_view name, std::type_index type) const;
  AnyAsset Decode(const Source& source, std::optional<std::string> bytes);

  std::vector<std::string> paths_;
  Reader reader_;
  std::unordered_map<std::string, std::vector<std::string>> paths_by_name_;
  std::map<Source, AnyAsset> loaded_;
  std::set<Source> loading_;
  std::vector<std::weak_ptr<AssetStore>> dependencies_;
};

}  // namespace tavu
