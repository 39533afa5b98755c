/*
 * Serves asset requests for the whole program from a store over the content folder. Load and Read
 * go through the store whose loader is running, then its dependencies, then the built-in store;
 * Load turns to the name providers last. Register adds a loader and also lets reflected fields be
 * filled by asset name. The shared state sits in one library object, whose store is listed on
 * first use and again after SetRoot.
 */
#include "engine/assets/assets.h"

#include <algorithm>

#include "engine/assets/asset_store.h"
#include "engine/assets/loaders.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/device/files.h"

namespace tavu {
namespace {

namespace fs = std::filesystem;

struct Library {
  // Goes up two levels from the executable: "/app/bin/game" gives "/app/content".
  fs::path root = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "content";
  Ref<AssetStore> built_in;
  // A deque, because stores keep pointers to loaders, and adding at its front leaves existing
  // elements where they are.
  std::deque<Assets::Loader> loaders;
};

Library& TheLibrary() {
  static auto& library = *new Library;  // Never freed: templates live in the object store.
  return library;
}

std::vector<std::string> FilesUnder(const fs::path& root) {
  std::vector<std::string> paths;
  std::error_code error;
  // With the error code, a root that can't be opened gives an empty list instead of an exception.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root, error)) {
    if (entry.is_regular_file()) paths.push_back(entry.path().lexically_relative(root).generic_string());
  }
  return paths;
}

// Only listed files are ever opened, so no name can lead out of the root.
Ref<AssetStore> BuiltIn() {
  Library& library = TheLibrary();
  if (!library.built_in) {
    // The reader copies the root, so a store that is still held after SetRoot goes on reading from
    // its own folder.
    library.built_in = MakeRef<AssetStore>(
        FilesUnder(library.root), [root = library.root](const std::string& path) { return files::Read(root / path); });
  }
  return library.built_in;
}

std::vector<Ref<AssetStore>> SearchOrder() {
  std::vector<Ref<AssetStore>> stores = AssetStore::OfRunningLoader();
  stores.push_back(BuiltIn());
  return stores;
}

AnyAsset AskProviders(std::string_view name, std::type_index type) {
  AnyAsset asset;
  for (const Assets::Loader& loader : Assets::Loaders()) {
    if (loader.from_name && Serves(loader, type)) Guarded(name, [&] { asset = loader.from_name(name); });
    // The first provider that finds something ends the search.
    if (asset) break;
  }
  return asset;
}

}  // namespace

const fs::path& Assets::Root() { return TheLibrary().root; }

void Assets::SetRoot(fs::path root) {
  TheLibrary().root = std::move(root);
  // The next use lists the new root's files.
  TheLibrary().built_in.Reset();
}

AnyAsset Assets::Load(std::string_view name, std::type_index type) {
  for (const Ref<AssetStore>& store : SearchOrder()) {
    // The first store that has a fitting file settles the result: if that file is malformed, the
    // load comes back empty and no later store is asked.
    if (store->Has(name, type)) return store->Load(name, type);
  }
  return AskProviders(name, type);
}

Ref<AssetRequest> Assets::LoadAsync(std::string_view name, std::type_index type) {
  if (BuiltIn()->Has(name, type)) return BuiltIn()->LoadAsync(name, type);
  // Providers are asked in the finishing step, not on a worker.
  return AssetRequest::Start({}, [name = std::string(name), type] { return AskProviders(name, type); });
}

void Assets::UnloadUnused() { BuiltIn()->UnloadUnused(); }

std::optional<AssetFile> Assets::Read(std::string_view name, std::string_view pattern) {
  for (const Ref<AssetStore>& store : SearchOrder()) {
    if (std::optional<AssetFile> file = store->Read(name, pattern)) return file;
  }
  return {};
}

std::vector<std::string> Assets::List(std::string_view pattern) { return BuiltIn()->List(pattern); }

void Assets::Register(Loader loader) {
  // The closure copies what it needs from the loader, which is moved away below.
  reflect_detail::RegisterAssetLoader(
      loader.type, [type = std::type_index(loader.type), assign = loader.assign](void* ref, std::string_view name) {
        const AnyAsset asset = name.empty() ? AnyAsset() : Load(name, type);
        assign(ref, asset);
        // An empty name clears the field and counts as success; an unknown one also clears it but
        // reports failure.
        return asset || name.empty();
      });
  // Goes to the front, so the latest registration is asked first where several fit.
  TheLibrary().loaders.push_front(std::move(loader));
}

const std::deque<Assets::Loader>& Assets::Loaders() { return TheLibrary().loaders; }

bool Assets::Serves(const Loader& loader, std::type_index type) {
  // Types must match exactly; a base class doesn't find loaders of its derived types.
  return type == typeid(AnyType) || type == loader.type;
}

void RegisterAssets() {
  Assets::RegisterLoader<TextAsset>({"*.txt", "*.csv", "*.json", "*.bytes"},
                                    [](const AssetFile& file) { return MakeRef<TextAsset>(file.name, file.bytes); });
}

}  // namespace tavu
