#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Byte codecs, safe on any thread. Decoders answer nothing for damaged input, and for input that
/// would grow beyond `limit` bytes.
namespace tavu::codecs {

inline constexpr size_t kDecodedLimit = size_t{256} << 20;

/// A bare LZF block, with no header and no length.
std::string LzfCompress(std::string_view bytes);
std::optional<std::string> LzfDecompress(std::string_view block, size_t limit = kDecodedLimit);

/// A BZip2 stream of block size 9.
std::string BZip2Compress(std::string_view bytes);
std::optional<std::string> BZip2Decompress(std::string_view stream, size_t limit = kDecodedLimit);

/// Standard alphabet, padded, no line breaks. Decoding skips white space.
std::string Base64Encode(std::string_view bytes);
std::optional<std::string> Base64Decode(std::string_view text);

/// Two lowercase digits a byte.
std::string Hex(std::string_view bytes);
std::string Md5Hex(std::string_view bytes);
/// The standard checksum of IEEE 802.3.
std::uint32_t Crc32(std::string_view bytes);

/// Unpredictable bytes for keys, salts and tokens; never seeded.
std::string SecureRandomBytes(size_t count);

}  // namespace tavu::codecs
