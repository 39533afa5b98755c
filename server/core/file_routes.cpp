/*
 * Serves package files from a folder and stores bug reports in one. Nothing is remembered between
 * calls: the folder is read afresh each time, so files added or replaced count at once. Problems
 * with the path, size or writing are answered with an HTTP status.
 */
#include "server/core/file_routes.h"

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/assets/packages.h"
#include "engine/core/text.h"
#include "engine/device/codecs.h"
#include "engine/device/files.h"

namespace tavu::server {
namespace {

/// A description and the start of a failed reply; far more is no report.
constexpr std::size_t kLongestReport = 64 << 10;
/// At most 8 MiB, with the longest.
constexpr std::size_t kKeptReports = 128;

// Sorts by time, then by path where times are equal, and removes from the front: of 130 files with
// a `count` of 128, the first two go.
void KeepNewest(const files::Path& folder, std::size_t count) {
  std::vector<std::pair<std::filesystem::file_time_type, files::Path>> reports;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    reports.emplace_back(entry.last_write_time(ignored), entry.path());
  }
  // Also keeps the unsigned subtraction below from wrapping when there are fewer files than
  // `count`.
  if (reports.size() <= count) return;
  std::ranges::sort(reports);
  for (std::size_t i = 0; i < reports.size() - count; ++i) std::filesystem::remove(reports[i].second, ignored);
}

PackageManifest ManifestOf(const files::Path& folder) {
  PackageManifest manifest;
  std::error_code no_folder;
  for (const auto& entry : std::filesystem::directory_iterator(folder, no_folder)) {
    if (const std::optional<std::string> bytes = files::Read(entry.path())) {
      manifest.packages.push_back({entry.path().filename(), codecs::Md5Hex(*bytes), std::ssize(*bytes), {}});
    }
  }
  // Directory order is unspecified; sorting gives the same list for the same files.
  std::ranges::sort(manifest.packages, {}, &PackageManifest::Entry::name);
  return manifest;
}

}  // namespace

HttpAnswer ServePackage(const files::Path& folder, const std::string& path) {
  const std::vector<std::string> steps = Split(path, '/', EmptyPieces::Drop);
  // "/AssetBundle/7/Android/ui" gives four steps once the empty piece before the first slash is
  // dropped. The version, `steps[1]`, is not looked at.
  if (steps.size() != 4 || steps[0] != "AssetBundle" || steps[2] != PackageLoader::kPlatformFolder) return {kNotFound};
  const std::optional<files::Path> file = files::SafeJoin(folder, steps.back());
  if (std::optional<std::string> bytes = file ? files::Read(*file) : std::nullopt) return {.body = std::move(*bytes)};
  // Reached only when no file of that name could be read. Every such request reads and hashes the
  // whole folder.
  if (steps.back() == PackageLoader::kPlatformFolder) return {.body = ManifestOf(folder).ToPackage()};
  return {kNotFound};
}

HttpAnswer FileBugReport(const files::Path& folder, const RequestParameters& form) {
  const std::string report = ValueOr(form, "bug_desc");
  if (report.size() > kLongestReport) return {kTooLarge};
  // Going through an int keeps the form's own text, such as a slash, out of the file name.
  const std::string name = fmt::format("character_{}.txt", ParseInt(ValueOr(form, "character_id")));
  if (!files::Write(files::UnusedName(folder / name), report)) return {kFailed};
  // Trimmed after writing, so the new report counts too: with 128 already there, it makes 129 and
  // the oldest goes.
  KeepNewest(folder, kKeptReports);
  return {};
}

}  // namespace tavu::server
