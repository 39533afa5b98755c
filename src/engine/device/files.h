#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// The one writable folder and whole-file access. File contents are bytes held in strings.
namespace tavu::files {

using Path = std::filesystem::path;

/// Where everything that outlives a run is kept: the user's XDG data folder unless set.
Path DataFolder();
/// Call before any worker runs.
void SetDataFolder(Path folder);

bool Exists(const Path& file);

/// The file's bytes, or nothing when it is missing or unreadable.
std::optional<std::string> Read(const Path& file);

enum class Access { Usual, OwnerOnly };

/// Replaces the file by rename, so a crash leaves the old or the new one, and creates missing
/// folders. Logs an error and returns false on failure.
bool Write(const Path& file, std::string_view bytes, Access access = Access::Usual);

/// `folder / name` for a name that came from outside; nothing when the name is empty, absolute
/// or could lead out of the folder. Sub-folders are allowed.
std::optional<Path> SafeJoin(const Path& folder, std::string_view name);

/// `file` when it is free, else the first free of "name_1.ext", "name_2.ext"...
Path UnusedName(const Path& file);

}  // namespace tavu::files
