#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace tavu {

/// A file that a loader turns into an asset.
struct AssetFile {
  /// From the content root or the package's, as in "prefabs/effects/Fx_Hit.xml".
  std::string path;
  /// "Fx_Hit".
  std::string name;
  std::string bytes;
};

/// A fault in content whose text names the file, and the line if there is one.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A ".txt", ".csv", ".json" or ".bytes" file as it stands.
struct TextAsset {
  std::string name;
  std::string text;
};

/// Stands for the type in a load that takes whatever it finds.
struct AnyType {};

/// A loaded asset of any type, or none.
class AnyAsset {
 public:
  AnyAsset() = default;
  template <class T>
  AnyAsset(const Ref<T>& asset) : type_(typeid(T)), asset_(asset.Shared()) {}

  explicit operator bool() const { return asset_ != nullptr; }
  /// Empty unless it was loaded as exactly a `T`.
  template <class T>
  Ref<T> As() const {
    return type_ == typeid(T) ? std::static_pointer_cast<T>(asset_) : nullptr;
  }
  bool IsHeldElsewhere() const { return asset_.use_count() > 1; }

 private:
  std::type_index type_ = typeid(AnyType);
  std::shared_ptr<void> asset_;
};

/// An asynchronous load. It is done on a later frame, with no asset if there is none of that name.
class AssetRequest final : public AsyncOperation {
 public:
  /// Runs `prepare`, if given, on a worker, and then `finish` on the main thread.
  static Ref<AssetRequest> Start(std::function<void()> prepare, std::function<AnyAsset()> finish);

  bool IsDone() const override { return done_; }
  const AnyAsset& Result() const { return result_; }

 private:
  bool done_ = false;
  AnyAsset result_;
};

/// The built-in assets: the files under the content root. See docs/scenes.md.
///
/// A name is a path from the root, its last folders, or just the file's name; letter case and the extension don't
/// matter. Where several files fit, the one that shares the most folders with the name wins.
namespace Assets {

/// "content" beside the program's folder, unless set.
const std::filesystem::path& Root();
/// Forgets all that was loaded.
void SetRoot(std::filesystem::path root);

/// Loads once and then shares. Empty, without a log, if there is no such asset; empty with an error log naming the
/// file if it is malformed.
AnyAsset Load(std::string_view name, std::type_index type = typeid(AnyType));
template <class T>
Ref<T> Load(std::string_view name) {
  return Load(name, typeid(T)).template As<T>();
}
/// Reads the file on a worker.
Ref<AssetRequest> LoadAsync(std::string_view name, std::type_index type = typeid(AnyType));

/// Drops the loaded assets that nothing else holds.
void UnloadUnused();

/// The best file for the name among those that fit the pattern, read afresh.
std::optional<AssetFile> Read(std::string_view name, std::string_view pattern = "*");
/// The sorted paths of the files that fit the pattern.
std::vector<std::string> List(std::string_view pattern);

/// What `RegisterLoader` and `RegisterProvider` record.
struct Loader {
  const std::type_info& type;
  /// Stores an asset in a `Ref` of that type, for reflected fields.
  void (*assign)(void* ref, const AnyAsset& asset);
  std::vector<std::string> patterns;
  std::function<AnyAsset(const AssetFile&)> from_file;
  std::function<AnyAsset(std::string_view name)> from_name;
  bool never_unloaded = false;
};
void Register(Loader loader);

template <class T>
void AssignRef(void* ref, const AnyAsset& asset) {
  *static_cast<Ref<T>*>(ref) = asset.As<T>();
}

/// Says how the files that fit the patterns become a `T`. In a pattern such as "*.png" or "graphs/*.xml", the one "*"
/// also spans folders. `load` throws for a malformed file, and may load other assets. A type may have several loaders.
/// Reflected `Ref<T>` fields can then be authored as asset names.
template <class T>
void RegisterLoader(std::vector<std::string> patterns, std::function<Ref<T>(const AssetFile&)> load) {
  constexpr bool kNeverUnloaded = requires { T::kNeverUnloaded; };
  Register({typeid(T), &AssignRef<T>, std::move(patterns), std::move(load), {}, kNeverUnloaded});
}

/// For assets that aren't files of their own, such as the sprites of a sheet. Asked when no file fits; not cached.
template <class T>
void RegisterProvider(std::function<Ref<T>(std::string_view name)> find) {
  Register({typeid(T), &AssignRef<T>, {}, {}, std::move(find)});
}

}  // namespace Assets

/// Registers the loader of text assets.
void RegisterAssets();

}  // namespace tavu
