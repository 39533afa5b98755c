#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/device/codecs.h"

/// Zip archives in memory, safe on any thread.
namespace tavu::codecs {

struct ZipEntry {
  std::string name;
  std::string bytes;
};

struct ZipContents {
  /// The files in archive order; after an error, those read before it.
  std::vector<ZipEntry> entries;
  /// Empty when the whole archive was read.
  std::string error;
};

/// `limit` bounds all entries together.
ZipContents ReadZip(std::string_view archive, const std::string& password = "", size_t limit = kDecodedLimit);

/// Deflates at level 9; a password selects zip's traditional encryption. Throws on failure.
std::string WriteZip(const std::vector<ZipEntry>& entries, const std::string& password = "");

}  // namespace tavu::codecs
