/*
 * Opens zip files as asset stores held in memory, reads and writes the manifest of a server's
 * packages, and runs the downloads. The source address must be set before the manifest is asked
 * for, and a manifest must have arrived before a package can be fetched by name. A request starts
 * a routine that fills a `PackageFetch` shared with the caller and sets `done` last. A fetched
 * package joins the loaded table only when the caller enters it, which relinks the dependencies of
 * the whole table.
 */
#include "engine/assets/packages.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/device/codecs.h"
#include "engine/device/files.h"
#include "engine/device/http.h"
#include "engine/device/zip.h"

namespace tavu {
namespace {

constexpr std::string_view kManifestFile = "manifest.json";
constexpr std::string_view kCacheFolder = "package_cache";
constexpr std::string_view kScenePattern = "scenes/*.xml";

// Named by a digest, because both parts come from the server.
files::Path CacheFile(const std::string& url, const std::string& hash) {
  // A package whose manifest hash changes gets a new file, so the old one isn't taken for it. The
  // line break keeps the two parts apart: without it "ab" with "c" would give the same name as "a"
  // with "bc".
  return files::DataFolder() / kCacheFolder / codecs::Md5Hex(url + "\n" + hash);
}

// The same digest may be spelt "A1" or "a1".
bool HasHash(std::string_view bytes, std::string_view hash) { return EqualsIgnoreCase(codecs::Md5Hex(bytes), hash); }

/// Leaves the reply in `body`, or the reason in the fetch's error. A transfer that receives nothing for
/// `kSilenceTimeout` game seconds is given up, however long the whole may take.
Routine Download(Ref<PackageFetch> fetch, std::string url, Ref<std::string> body) {
  HttpRequest request = HttpRequest::Get(url);
  std::size_t received = 0;
  // `silent` grows by each frame's game time and returns to 0 when the byte count has moved. With
  // a limit of 20, a transfer that brings some bytes every 15 seconds goes on, while one that
  // stalls is aborted in the first frame past 20.
  for (float silent = 0; !request.IsDone(); silent += Time::Delta()) {
    if (request.Received() != received) silent = 0;
    received = request.Received();
    if (silent > PackageFetch::kSilenceTimeout) {
      request.Abort();
      fetch->timed_out = true;
      break;
    }
    fetch->progress = request.Progress();
    co_await NextFrame();
  }
  // A timeout takes precedence over what the aborted request reports. The body is handed over
  // after a failure too, so callers look at `error` first.
  fetch->error = fetch->timed_out ? "Time out" : request.Error();
  *body = request.TakeBody();
}

}  // namespace

Ref<AssetPackage> AssetPackage::Open(std::string_view bytes) {
  codecs::ZipContents zip = codecs::ReadZip(bytes);
  if (bytes.empty() || !zip.error.empty()) return {};

  std::vector<std::string> paths;
  std::map<std::string, std::string> contents;
  for (codecs::ZipEntry& entry : zip.entries) {
    // Of entries that share a name, the first is kept. `paths` grows only together with the map,
    // so `at` below finds every listed path.
    if (contents.emplace(entry.name, std::move(entry.bytes)).second) paths.push_back(entry.name);
  }
  return MakeRef<AssetPackage>(std::move(paths),
                               [contents = std::move(contents)](const std::string& path) { return contents.at(path); });
}

Ref<AssetPackage> AssetPackage::OpenFile(const std::filesystem::path& file) {
  const std::optional<std::string> bytes = files::Read(file);
  return bytes ? Open(*bytes) : nullptr;
}

std::vector<std::string> AssetPackage::AssetNames() const {
  std::vector<std::string> names;
  // `set_difference` needs both lists sorted alike. Lower-casing has to wait until after it, since
  // that can change the order: "B" sorts before "a", but "b" after it.
  std::ranges::set_difference(List("*"), ScenePaths(), std::back_inserter(names));
  for (std::string& name : names) name = ToLower(name);
  return names;
}

std::vector<std::string> AssetPackage::ScenePaths() const { return List(kScenePattern); }

const PackageManifest::Entry* PackageManifest::Find(std::string_view name) const {
  const auto found = std::ranges::find(packages, name, &Entry::name);
  // The match is exact in letter case. The pointer leads into `packages` and is good only until
  // that vector changes.
  return found == packages.end() ? nullptr : &*found;
}

std::optional<PackageManifest> PackageManifest::FromPackage(std::string_view bytes) {
  const Ref<AssetPackage> package = AssetPackage::Open(bytes);
  const std::optional<AssetFile> file = package ? package->Read(kManifestFile) : std::nullopt;
  if (!file) return {};
  try {
    const JsonDocument document(file->bytes);
    // An empty array is a valid manifest of no packages; a missing one is malformed.
    if (!document["packages"].IsArray()) return {};
    PackageManifest manifest;
    for (const JsonValue row : document["packages"].Items()) {
      Entry entry{row["name"].AsText(), row["hash"].AsText(), row["size"].AsInt64(), {}};
      for (const JsonValue dependency : row["dependencies"].Items()) entry.dependencies.push_back(dependency.AsText());
      manifest.packages.push_back(std::move(entry));
    }
    return manifest;
  } catch (const JsonError&) {
    // A `JsonError` drops the rows read so far as well, so no partial manifest gets out.
    return {};
  }
}

std::string PackageManifest::ToPackage() const {
  // The keys must stay the same as those that `FromPackage` reads.
  JsonWriter json;
  json.BeginObject().Key("packages").BeginArray();
  for (const Entry& entry : packages) {
    json.BeginObject().Member("name", entry.name).Member("hash", entry.hash).Member("size", entry.size);
    json.Key("dependencies").BeginArray();
    for (const std::string& dependency : entry.dependencies) json.Value(dependency);
    json.EndArray().EndObject();
  }
  json.EndArray().EndObject();
  return codecs::WriteZip({{std::string(kManifestFile), json.Text()}});
}

// No separator is put before the folder: "content/" becomes "content/Android/". The closing slash
// lets package names be appended directly.
void PackageLoader::SetSourceUrl(std::string_view url) { base_url_ = fmt::format("{}{}/", url, kPlatformFolder); }

Ref<PackageFetch> PackageLoader::Initialize() {
  if (base_url_.empty()) return {};
  const auto fetch = MakeRef<PackageFetch>();
  StartRoutine(FetchManifest(fetch));
  return fetch;
}

Routine PackageLoader::FetchManifest(Ref<PackageFetch> fetch) {
  const auto body = MakeRef<std::string>();
  // The folder's name occurs twice in the address: the base "content/Android/" gives
  // "content/Android/Android".
  co_await Download(fetch, base_url_ + std::string(kPlatformFolder), body);
  if (fetch->error.empty()) {
    if (std::optional<PackageManifest> manifest = PackageManifest::FromPackage(*body)) {
      // Assigned only on success, so a failed refresh leaves the former manifest in use. Entry
      // pointers into the former one must not be used after this.
      manifest_ = std::move(manifest);
    } else {
      fetch->error = "The package manifest is malformed";
    }
  }
  fetch->done = true;
}

const PackageManifest::Entry* PackageLoader::FindEntry(std::string_view name) const {
  return manifest_ ? manifest_->Find(name) : nullptr;
}

void PackageLoader::ClearCache() {
  std::error_code ignored;
  // The overload with an error code doesn't throw when the removal fails, and a folder that isn't
  // there is no error. Packages already opened have their contents in memory and stay usable.
  std::filesystem::remove_all(files::DataFolder() / kCacheFolder, ignored);
}

bool PackageLoader::IsCached(std::string_view name) const {
  const PackageManifest::Entry* entry = FindEntry(name);
  // This only looks for the file; `FetchPackage` checks its bytes. The address must be put
  // together as in `Fetch`, or the two would look for different files.
  return entry && files::Exists(CacheFile(base_url_ + entry->name, entry->hash));
}

Ref<PackageFetch> PackageLoader::Fetch(std::string name) {
  const auto fetch = MakeRef<PackageFetch>();
  if (const PackageManifest::Entry* entry = FindEntry(name)) {
    // The routine gets copies, because `entry` points into the manifest, which may be replaced
    // while the download runs.
    StartRoutine(FetchPackage(fetch, base_url_ + name, entry->hash));
  } else {
    fetch->error = fmt::format("The manifest lists no package {}", name);
    fetch->done = true;
  }
  return fetch;
}

Routine PackageLoader::FetchPackage(Ref<PackageFetch> fetch, std::string url, std::string hash) {
  const files::Path cache_file = CacheFile(url, hash);
  // The hash is checked on reading too, so a damaged or cut-off cache file leads to a new download
  // instead of an error.
  if (const auto cached = files::Read(cache_file); cached && HasHash(*cached, hash)) {
    fetch->package = AssetPackage::Open(*cached);
  } else {
    const auto body = MakeRef<std::string>();
    co_await Download(fetch, url, body);
    if (fetch->error.empty() && HasHash(*body, hash)) fetch->package = AssetPackage::Open(*body);
    // Only bytes that matched the hash and opened as a zip reach the cache.
    if (fetch->package) files::Write(cache_file, *body);
  }
  // An error from the download is kept. Without one, the bytes had the wrong hash or didn't open.
  if (!fetch->package && fetch->error.empty()) fetch->error = fmt::format("The package at {} is damaged", url);
  fetch->done = true;
}

void PackageLoader::AddLoaded(const std::string& name, Ref<AssetPackage> package) {
  // For a name that is already there, the first package stays and nothing is relinked.
  if (!package || !loaded_.emplace(name, std::move(package)).second) return;
  // All are linked anew, since a package may arrive before those it depends on.
  for (const auto& [loaded_name, loaded] : loaded_) {
    std::vector<Ref<AssetStore>> stores;
    for (const std::string& dependency : DependenciesOf(loaded_name)) {
      // Dependencies that haven't arrived are left out for now; the call that enters them links
      // them.
      if (const auto found = loaded_.find(dependency); found != loaded_.end()) stores.push_back(found->second);
    }
    loaded->SetDependencies(stores);
  }
}

Ref<AssetPackage> PackageLoader::GetLoaded(const std::string& name, std::string& error) const {
  error.clear();
  const auto found = loaded_.find(name);
  if (found == loaded_.end()) {
    error = fmt::format("The package {} is not loaded", name);
    return {};
  }
  for (const std::string& dependency : DependenciesOf(name)) {
    // The first one lacking is reported, and direct dependencies come before indirect ones.
    if (loaded_.contains(dependency)) continue;
    error = fmt::format("The package {} needs {}, which is not loaded", name, dependency);
    return {};
  }
  return found->second;
}

std::vector<std::string> PackageLoader::DependenciesOf(const std::string& name) const {
  // The list is both the queue and the record of what was seen. If A needs B and C, and B needs C
  // and D, it grows from A to A, B, C and then to A, B, C, D; the result is B, C, D. The loop goes
  // by index because `push_back` may move the elements.
  std::vector<std::string> names{name};
  for (std::size_t i = 0; i < names.size(); ++i) {
    const PackageManifest::Entry* entry = FindEntry(names[i]);
    if (!entry) continue;
    for (const std::string& dependency : entry->dependencies) {
      // Skipping known names also ends the walk when packages depend on each other in a circle.
      if (std::ranges::find(names, dependency) == names.end()) names.push_back(dependency);
    }
  }
  names.erase(names.begin());
  return names;
}

}  // namespace tavu
