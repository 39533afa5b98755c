/*
 * Converts a set of named table texts to and from two file forms, LZF entries and a zip archive.
 * `Decode` tells them apart by the leading magic. The Take helpers eat bytes from the front of a
 * shared view and throw when it runs out, which `Decode` turns into a log line while keeping the
 * tables already set. The Append helpers write the same layout, so each pair must change together.
 */
#include "data/config_pack.h"

#include <cstdint>
#include <stdexcept>

#include "data/wire/wire_codec.h"
#include "engine/core/log.h"
#include "engine/device/codecs.h"
#include "engine/device/zip.h"

namespace tavu {
namespace {

// Shorter texts are stored as they are. Reader and writer both go by this limit, since nothing in
// an entry says whether it is compressed.
constexpr std::size_t kShortestCompressed = 2;
constexpr int kMoreBytesFollow = 0x80;

void AppendInt32(std::string& bytes, std::size_t value) {
  // Lowest byte first, whatever the byte order of the machine.
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(value >> shift);
}

void AppendString(std::string& bytes, std::string_view text) {
  std::size_t size = text.size();
  // Seven bits a byte, lowest first, with the top bit set on all but the last. A length of 300 is
  // written as AC 02: 44 with the flag, then 2, and 44 + 2 * 128 = 300.
  for (; size >= kMoreBytesFollow; size >>= 7) bytes += static_cast<char>(size | kMoreBytesFollow);
  bytes += static_cast<char>(size);
  bytes += text;
}

std::string Magic() {
  std::string bytes;
  AppendString(bytes, WireCodec::kLzfMagic);
  return bytes;
}

std::string_view Take(std::string_view& bytes, std::size_t count) {
  if (count > bytes.size()) throw std::runtime_error("it ends early");
  const std::string_view taken = bytes.substr(0, count);
  bytes.remove_prefix(count);
  return taken;
}

// Goes through `unsigned char`, as a plain `char` of 0x80 or more may be negative and would fill
// the upper bits.
std::uint32_t TakeByte(std::string_view& bytes) { return static_cast<unsigned char>(Take(bytes, 1)[0]); }

std::uint32_t TakeInt32(std::string_view& bytes) {
  std::uint32_t value = 0;
  for (int shift = 0; shift < 32; shift += 8) value |= TakeByte(bytes) << shift;
  return value;
}

std::string_view TakeString(std::string_view& bytes) {
  std::uint32_t size = 0;
  // Allows five bytes, enough for 32 bits.
  for (int shift = 0; shift < 32; shift += 7) {
    const std::uint32_t byte = TakeByte(bytes);
    size |= (byte & ~kMoreBytesFollow) << shift;
    if (byte < kMoreBytesFollow) return Take(bytes, size);
  }
  throw std::runtime_error("a name is too long");
}

}  // namespace

ConfigPack ConfigPack::Decode(std::string_view bytes, const std::string& zip_password) {
  ConfigPack pack;
  try {
    if (const std::string magic = Magic(); bytes.starts_with(magic)) {
      pack.ReadLzfEntries(bytes.substr(magic.size()));
    } else {
      codecs::ZipContents contents = codecs::ReadZip(bytes, zip_password);
      // The entries are stored before the error is raised, so those that were read survive a
      // damaged archive.
      for (codecs::ZipEntry& entry : contents.entries) pack.Set(entry.name, std::move(entry.bytes));
      if (!contents.error.empty()) throw std::runtime_error(contents.error);
    }
  } catch (const std::runtime_error& damage) {
    LogError("The configuration pack is damaged: {}", damage.what());
  }
  return pack;
}

void ConfigPack::ReadLzfEntries(std::string_view bytes) {
  // One budget for the unpacked size of the whole pack, not of each entry.
  std::size_t room = codecs::kDecodedLimit;
  for (std::uint32_t count = TakeInt32(bytes); count > 0; --count) {
    const std::string_view field = TakeString(bytes);
    const std::uint32_t size = TakeInt32(bytes);
    const std::string_view data = Take(bytes, size);
    std::optional<std::string> text =
        data.size() < kShortestCompressed ? std::string(data) : codecs::LzfDecompress(data, room);
    if (!text || tables_.contains(field)) throw std::runtime_error(fmt::format("bad entry {}", field));
    // A text stored uncompressed isn't held to `room`, so the subtraction is capped to keep the
    // unsigned value from wrapping.
    room -= std::min(room, text->size());
    Set(field, std::move(*text));
  }
}

std::string ConfigPack::EncodeLzf() const {
  std::string bytes = Magic();
  AppendInt32(bytes, tables_.size());
  for (const auto& [field, table] : tables_) {
    const std::string data = table->text.size() < kShortestCompressed ? table->text : codecs::LzfCompress(table->text);
    AppendString(bytes, field);
    AppendInt32(bytes, data.size());
    bytes += data;
  }
  return bytes;
}

std::string ConfigPack::EncodeZip(const std::string& password) const {
  std::vector<codecs::ZipEntry> entries;
  for (const auto& [field, table] : tables_) {
    // Nothing is lost by this: `Get` answers for an absent table with the same empty text and
    // digest.
    if (!table->text.empty()) entries.push_back({field, table->text});
  }
  return codecs::WriteZip(entries, password);
}

void ConfigPack::Set(std::string_view field, std::string text) {
  // The digest must be taken before the text is moved away. A new `Table` replaces the old one, so
  // copies of the pack that share the old one don't change.
  std::string digest = codecs::Md5Hex(text);
  tables_[std::string(field)] = MakeRef<Table>(Table{std::move(text), std::move(digest)});
}

void ConfigPack::Merge(const ConfigPack& other) {
  for (const auto& [field, table] : other.tables_) tables_[field] = table;
}

const ConfigPack::Table& ConfigPack::Get(std::string_view field) const {
  static const Table kMissing{"", codecs::Md5Hex("")};
  const auto found = tables_.find(field);
  return found == tables_.end() ? kMissing : *found->second;
}

}  // namespace tavu
