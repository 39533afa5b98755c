#pragma once

#include <filesystem>
#include <string>

#include "data/wire/operation_table.h"
#include "server/core/listener.h"

/// The two kinds of HTTP call that aren't operations.
namespace tavu::server {

inline constexpr int kForbidden = 403;
inline constexpr int kNotFound = 404;
inline constexpr int kTooLarge = 413;
inline constexpr int kFailed = 500;

/// Answers "/AssetBundle/VERSION/Android/NAME" with that file of `folder`, for any version. The manifest is made from
/// the folder's files unless it is one of them.
HttpAnswer ServePackage(const std::filesystem::path& folder, const std::string& path);

/// Keeps the report as a text file in `folder`, whose oldest go when there are too many. The sender has been checked.
HttpAnswer FileBugReport(const std::filesystem::path& folder, const RequestParameters& form);

}  // namespace tavu::server
