/*
 * Resolves names to files of one store, decodes them with the registered loaders and caches the
 * results. Load and LoadAsync both pick a file and its loader through Resolve and end in Decode,
 * the one place that fills the cache. While a loader runs, a global points at its store, so that
 * the assets it refers to are looked up there first. AssetRequest splits a load into a part for a
 * worker and a part that finishes it.
 */
#include "engine/assets/asset_store.h"

#include <algorithm>

#include "engine/assets/loaders.h"
#include "engine/core/dispatcher.h"
#include "engine/core/log.h"
#include "engine/core/text.h"

namespace tavu {
namespace {

// Set only while Decode runs a loader, and null otherwise.
AssetStore* running_store = nullptr;

// Without a slash, rfind gives npos, which wraps to 0 when 1 is added, so the whole path is the
// name.
std::string_view FileName(std::string_view path) { return path.substr(path.rfind('/') + 1); }

std::string_view Stem(std::string_view path) {
  const std::string_view name = FileName(path);
  return name.substr(0, name.rfind('.'));
}

bool Fits(std::string_view path, std::string_view pattern) {
  const std::string lower_path = ToLower(path);
  const std::string lower_pattern = ToLower(pattern);
  const std::size_t star = pattern.find('*');
  if (star == std::string_view::npos) return lower_path == lower_pattern;
  // The length check keeps the parts around the star from overlapping: "ab*b" must not fit "ab",
  // though that both starts with "ab" and ends with "b".
  return path.size() + 1 >= pattern.size() && lower_path.starts_with(lower_pattern.substr(0, star)) &&
         lower_path.ends_with(lower_pattern.substr(star + 1));
}

/// Higher is better: more shared trailing folders, then the very extension, then fewer folders.
std::tuple<int, bool, int> Likeness(std::string_view path, std::string_view name) {
  const std::vector<std::string> offered = Split(ToLower(path), '/');
  const std::vector<std::string> asked = Split(ToLower(name), '/');
  // Skips the file name, so that only folders are compared, from the innermost outwards. Asked for
  // "effects/Fx_Hit", the path "prefabs/effects/Fx_Hit.xml" scores 1 shared folder, no equal
  // extension and -3; "effects/Fx_Hit.xml" scores -2 at the end and wins.
  const auto first_folder = offered.rbegin() + 1;
  const auto differing = std::mismatch(first_folder, offered.rend(), asked.rbegin() + 1, asked.rend()).first;
  return {static_cast<int>(differing - first_folder), offered.back() == asked.back(),
          -static_cast<int>(offered.size())};
}

}  // namespace

Ref<AssetRequest> AssetRequest::Start(std::function<void()> prepare, std::function<AnyAsset()> finish) {
  const auto request = MakeRef<AssetRequest>();
  // The closure holds the request, which keeps it alive until it is done even if the caller drops
  // it.
  const auto complete = [request, finish = std::move(finish)] {
    request->result_ = finish();
    request->done_ = true;
  };
  if (prepare) {
    Dispatcher::RunOnWorker(std::move(prepare), complete);
  } else {
    Dispatcher::Post(complete);
  }
  return request;
}

AssetStore::AssetStore(std::vector<std::string> paths, Reader reader)
    : paths_(std::move(paths)), reader_(std::move(reader)) {
  // List relies on this order, and so do equally good candidates, which stay sorted by path.
  std::ranges::sort(paths_);
  for (const std::string& path : paths_) paths_by_name_[ToLower(Stem(path))].push_back(path);
}

AnyAsset AssetStore::Load(std::string_view name, std::type_index type) {
  const std::optional<Source> source = Resolve(name, type);
  if (!source) return {};
  const auto loaded = loaded_.find(*source);
  return loaded != loaded_.end() ? loaded->second : Decode(*source, reader_(source->path));
}

Ref<AssetRequest> AssetStore::LoadAsync(std::string_view name, std::type_index type) {
  // The request's closures hold the store, so it outlives a read that is still under way.
  const Ref<AssetStore> self = RefTo(this);
  const std::optional<Source> source = Resolve(name, type);
  if (!source || loaded_.contains(*source)) {
    // Nothing to read here, so Load alone finishes the request, with the cached asset or with
    // none.
    return AssetRequest::Start({}, [self, name = std::string(name), type] { return self->Load(name, type); });
  }
  // The worker fills this and the finishing step takes from it; it stays empty if the read fails.
  const auto bytes = std::make_shared<std::optional<std::string>>();
  // Only the reader runs on the worker. Decode changes the cache and the running store without a
  // lock, so it belongs to the finishing step.
  return AssetRequest::Start([self, bytes, path = source->path] { *bytes = self->reader_(path); },
                             [self, bytes, source] { return self->Decode(*source, std::move(*bytes)); });
}

void AssetStore::UnloadUnused() {
  // The cache's own reference doesn't count as a holder. Remembered failures hold nothing and go
  // too, so their files are tried again on the next load.
  std::erase_if(loaded_, [](const auto& entry) {
    return !entry.first.loader->never_unloaded && !entry.second.IsHeldElsewhere();
  });
}

std::optional<AssetFile> AssetStore::Read(std::string_view name, std::string_view pattern) const {
  for (const std::string& path : Candidates(name)) {
    if (!Fits(path, pattern)) continue;
    // A file that can't be read is passed over for the next best one.
    if (std::optional<std::string> bytes = reader_(path))
      return AssetFile{path, std::string(Stem(path)), std::move(*bytes)};
  }
  return {};
}

std::vector<std::string> AssetStore::List(std::string_view pattern) const {
  std::vector<std::string> paths;
  std::ranges::copy_if(paths_, std::back_inserter(paths), [&](const std::string& path) { return Fits(path, pattern); });
  return paths;
}

void AssetStore::SetDependencies(const std::vector<Ref<AssetStore>>& dependencies) {
  dependencies_.clear();
  // Held weakly, so that stores that depend on each other don't keep each other alive.
  for (const Ref<AssetStore>& dependency : dependencies) dependencies_.push_back(dependency.Shared());
}

std::vector<Ref<AssetStore>> AssetStore::OfRunningLoader() {
  if (!running_store) return {};
  std::vector<Ref<AssetStore>> stores{RefTo(running_store)};
  for (const auto& dependency : running_store->dependencies_) {
    if (auto store = dependency.lock()) stores.push_back(std::move(store));
  }
  return stores;
}

std::vector<std::string> AssetStore::Candidates(std::string_view name) const {
  // The whole name comes first, since its dot need not begin an extension.
  auto found = paths_by_name_.find(ToLower(FileName(name)));
  // "hit.xml" is first sought as a stem of that very name, and only then as "hit".
  if (found == paths_by_name_.end()) found = paths_by_name_.find(ToLower(Stem(name)));
  if (found == paths_by_name_.end()) return {};

  std::vector<std::string> paths = found->second;
  std::ranges::stable_sort(paths, std::greater(), [&](const std::string& path) { return Likeness(path, name); });
  return paths;
}

std::optional<AssetStore::Source> AssetStore::Resolve(std::string_view name, std::type_index type) const {
  // The file's rank comes before the loader's: the best candidate that any suitable loader accepts
  // is taken. Files with no loader for the type are skipped, so an image and a document may share
  // a name.
  for (const std::string& path : Candidates(name)) {
    const auto fits = [&](const std::string& pattern) { return Fits(path, pattern); };
    for (const Assets::Loader& loader : Assets::Loaders()) {
      if (Serves(loader, type) && std::ranges::any_of(loader.patterns, fits)) return Source{path, &loader};
    }
  }
  return {};
}

AnyAsset AssetStore::Decode(const Source& source, std::optional<std::string> bytes) {
  // It may have been loaded while a worker read it.
  if (const auto loaded = loaded_.find(source); loaded != loaded_.end()) return loaded->second;
  // Already in the set means that decoding this source led back to it. The inner load gets nothing
  // and leaves the cache alone, so the outer one still decides the entry.
  if (!loading_.insert(source).second) {
    LogError("{}: it refers to itself", source.path);
    return {};
  }

  // The previous store is put back below, since a loader may load from another store in the middle
  // of its own work.
  AssetStore* outer_store = std::exchange(running_store, this);
  AnyAsset asset;
  try {
    // Thrown so that an unreadable file is logged and cached like a malformed one.
    if (!bytes) throw std::runtime_error("the file can't be read");
    asset = source.loader->from_file({source.path, std::string(Stem(source.path)), std::move(*bytes)});
  } catch (const ContentError& error) {
    LogError(error.what());
  } catch (...) {
    LogCurrentException(source.path);
  }
  running_store = outer_store;
  loading_.erase(source);
  return loaded_[source] = asset;  // A failure is kept too, so that it is reported once.
}

}  // namespace tavu
