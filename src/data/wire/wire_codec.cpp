/*
 * Packs and unpacks wire data in two layers: compression to bytes, then Base64 for text. Reading
 * tells the formats apart by the magic, so it needs no flag.
 */
#include "data/wire/wire_codec.h"

#include "engine/core/log.h"
#include "engine/device/codecs.h"

namespace tavu::WireCodec {

std::string CompressToByte(std::string_view bytes, bool use_lzf) {
  return use_lzf ? std::string(kLzfMagic) + codecs::LzfCompress(bytes) : codecs::BZip2Compress(bytes);
}

std::optional<std::string> DeCompressBytes(std::string_view bytes, std::size_t limit) {
  // The magic is no part of the LZF block and must come off first. A BZip2 stream starts with
  // "BZh", so the two can't be confused.
  if (bytes.starts_with(kLzfMagic)) return codecs::LzfDecompress(bytes.substr(kLzfMagic.size()), limit);
  return codecs::BZip2Decompress(bytes, limit);
}

std::string Compress(std::string_view text, bool use_lzf) {
  return codecs::Base64Encode(CompressToByte(text, use_lzf));
}

std::optional<std::string> TryDeCompress(std::string_view text) {
  const std::optional<std::string> bytes = codecs::Base64Decode(text);
  return bytes ? DeCompressBytes(*bytes) : std::nullopt;
}

std::string DeCompress(std::string_view text) {
  if (text.empty()) return "";
  std::optional<std::string> decoded = TryDeCompress(text);
  if (!decoded) LogWarning("DeCompress: the text is not Base64 of LZF or BZip2");
  // A text that decodes to nothing also comes back unchanged, but without the warning.
  return decoded && !decoded->empty() ? std::move(*decoded) : std::string(text);
}

}  // namespace tavu::WireCodec
