#include "engine/device/zip.h"

#include <zip.h>

#include <array>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace tavu::codecs {
namespace {

constexpr int kDeflateLevel = 9;

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;
using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using File = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

Source MemorySource(std::string_view bytes) {
  Source source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), zip_source_free);
  if (!source) throw std::runtime_error("Cannot allocate a zip buffer");
  return source;
}

Archive Open(const Source& source, int flags) {
  zip_error_t error;
  zip_error_init(&error);
  // libzip fills the capabilities it asks of a source on its first open, unguarded: two first opens at once could
  // find a writable buffer read-only.
  static std::mutex opening;
  std::unique_lock lock(opening);
  Archive archive(zip_open_from_source(source.get(), flags, &error), zip_discard);
  lock.unlock();
  const std::string reason = zip_error_strerror(&error);
  zip_error_fini(&error);
  if (!archive) throw std::runtime_error(reason);
  zip_source_keep(source.get());  // The archive took the caller's reference.
  return archive;
}

void Check(bool succeeded, const Archive& archive) {
  if (!succeeded) throw std::runtime_error(zip_strerror(archive.get()));
}

/// Reads to the end instead of trusting the declared size; the end also checks the CRC.
std::string ReadEntry(const File& file, size_t limit) {
  std::string bytes;
  std::array<char, 16384> chunk;
  while (const zip_int64_t count = zip_fread(file.get(), chunk.data(), chunk.size())) {
    if (count < 0) throw std::runtime_error(zip_file_strerror(file.get()));
    bytes.append(chunk.data(), count);
    if (bytes.size() > limit) throw std::runtime_error("The archive is too large");
  }
  return bytes;
}

void AddEntry(const Archive& archive, const ZipEntry& entry, const std::string& password) {
  Source data = MemorySource(entry.bytes);
  const zip_int64_t index = zip_file_add(archive.get(), entry.name.c_str(), data.get(), ZIP_FL_ENC_UTF_8);
  Check(index >= 0, archive);
  static_cast<void>(data.release());  // Now the archive's.
  Check(zip_set_file_compression(archive.get(), index, ZIP_CM_DEFLATE, kDeflateLevel) == 0, archive);
  if (password.empty()) return;
  Check(zip_file_set_encryption(archive.get(), index, ZIP_EM_TRAD_PKWARE, password.c_str()) == 0, archive);
}

}  // namespace

ZipContents ReadZip(std::string_view bytes, const std::string& password, size_t limit) {
  ZipContents contents;
  try {
    const Source source = MemorySource(bytes);
    const Archive archive = Open(source, ZIP_RDONLY);
    if (!password.empty()) zip_set_default_password(archive.get(), password.c_str());
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive.get(), 0); ++i) {
      const char* name = zip_get_name(archive.get(), i, 0);
      Check(name != nullptr, archive);
      if (std::string_view(name).ends_with('/')) continue;
      // libzip loses memory when it fails to open an entry in a method it lacks, so those are refused first.
      zip_stat_t stat;
      Check(zip_stat_index(archive.get(), i, 0, &stat) == 0, archive);
      if (!zip_compression_method_supported(stat.comp_method, 0) ||
          !zip_encryption_method_supported(stat.encryption_method, 0)) {
        throw std::runtime_error(fmt::format("{} is stored in a method that isn't supported", name));
      }
      const File file(zip_fopen_index(archive.get(), i, 0), zip_fclose);
      Check(file != nullptr, archive);
      contents.entries.push_back({name, ReadEntry(file, limit)});
      limit -= contents.entries.back().bytes.size();
    }
  } catch (const std::runtime_error& failure) {
    contents.error = failure.what();
  }
  return contents;
}

std::string WriteZip(const std::vector<ZipEntry>& entries, const std::string& password) {
  // libzip writes nothing for an empty archive; other readers want the end record.
  if (entries.empty()) return "PK\5\6" + std::string(18, '\0');

  const Source source = MemorySource({});
  Archive archive = Open(source, ZIP_TRUNCATE);
  for (const ZipEntry& entry : entries) AddEntry(archive, entry, password);
  Check(zip_close(archive.get()) == 0, archive);
  static_cast<void>(archive.release());  // Closing freed it.

  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_source_stat(source.get(), &stat) != 0 || zip_source_open(source.get()) != 0) {
    throw std::runtime_error("Cannot read the archive back");
  }
  std::string bytes(stat.size, '\0');
  zip_source_read(source.get(), bytes.data(), bytes.size());
  zip_source_close(source.get());
  return bytes;
}

}  // namespace tavu::codecs
