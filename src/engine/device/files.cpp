/*
 * Locates the data folder and reads, writes and names files on POSIX. Write fills a temporary file
 * and renames it over the target, so readers see either the old contents or the new. SafeJoin and
 * UnusedName only build paths and create nothing.
 */
#include "engine/device/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/core/log.h"

namespace tavu::files {
namespace {

Path DefaultDataFolder() {
  // A relative XDG_DATA_HOME is ignored, as the XDG specification demands.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
    return Path(xdg) / "tavu";
  }
  const char* home = std::getenv("HOME");
  return Path(home != nullptr ? home : ".") / ".local/share/tavu";
}

Path& CurrentDataFolder() {
  static Path folder = DefaultDataFolder();
  return folder;
}

bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    // A write may take only part of the bytes; the loop goes on with the rest.
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

Path DataFolder() { return CurrentDataFolder(); }

void SetDataFolder(Path folder) { CurrentDataFolder() = std::move(folder); }

bool Exists(const Path& file) {
  std::error_code ignored;
  return std::filesystem::exists(file, ignored);
}

std::optional<std::string> Read(const Path& file) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  if (error) return std::nullopt;
  std::string bytes(size, '\0');
  std::ifstream stream(file, std::ios::binary);
  // A file that shrank since its size was taken fails here instead of being returned with zeros at
  // its end.
  if (!stream.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
  return bytes;
}

bool Write(const Path& file, std::string_view bytes, Access access) {
  std::error_code ignored;  // A folder that can't be made fails the creation below.
  std::filesystem::create_directories(file.parent_path(), ignored);

  // Beside the target, because a rename can't cross file systems.
  std::string temporary = file.string() + ".XXXXXX";
  const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
  // The chain stops at the first failure. Syncing comes before the rename, or a crash could leave
  // the new name on missing data.
  const bool replaced = descriptor >= 0 && WriteAll(descriptor, bytes) &&
                        ::fchmod(descriptor, access == Access::OwnerOnly ? 0600 : 0644) == 0 &&
                        ::fdatasync(descriptor) == 0 && ::rename(temporary.c_str(), file.c_str()) == 0;
  // Saved now, since close and unlink may overwrite errno.
  const int failure = errno;
  if (descriptor >= 0) {
    ::close(descriptor);
    if (!replaced) ::unlink(temporary.c_str());
  }
  if (!replaced) {
    LogError("Cannot write {}: {}", file.string(), std::generic_category().message(failure));
  }
  return replaced;
}

std::optional<Path> SafeJoin(const Path& folder, std::string_view name) {
  // The explicit length keeps the zero byte, at which a plain literal would end.
  constexpr std::string_view kForbidden("\\\0", 2);
  if (name.find_first_of(kForbidden) != std::string_view::npos) return std::nullopt;
  const Path relative(name);
  if (relative.is_absolute() || !relative.has_filename() || relative.filename() == ".") {
    return std::nullopt;
  }
  for (const Path& step : relative) {
    // Only a whole step counts, so "a..b" is allowed while "a/../b" is not.
    if (step == "..") return std::nullopt;
  }
  return folder / relative;
}

Path UnusedName(const Path& file) {
  Path candidate = file;
  for (int n = 1; Exists(candidate); ++n) {
    // Built from the original stem, so "shot.png" is followed by "shot_1.png" and "shot_2.png",
    // not "shot_1_2.png".
    candidate.replace_filename(file.stem().string() + "_" + std::to_string(n) + file.extension().string());
  }
  return candidate;
}

}  // namespace tavu::files
