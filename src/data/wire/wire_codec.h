#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <string_view>

#include "engine/device/codecs.h"

/// The encoding of requests, replies, battle logs and voice data: "lzfc" and an LZF block, or else a BZip2 stream;
/// as text, the Base64 of that. Safe on any thread.
namespace tavu::WireCodec {

inline constexpr std::string_view kLzfMagic = "lzfc";

/// Chooses LZF over BZip2 for what the client writes, and the LZF form of the local pack. Both are always read.
inline std::atomic<bool> UseLZF = true;

std::string CompressToByte(std::string_view bytes, bool use_lzf = UseLZF);
/// Nothing for damaged input, or for input that would grow beyond `limit` bytes.
std::optional<std::string> DeCompressBytes(std::string_view bytes, std::size_t limit = codecs::kDecodedLimit);

std::string Compress(std::string_view text, bool use_lzf = UseLZF);
/// Nothing for a text that is not in the encoding.
std::optional<std::string> TryDeCompress(std::string_view text);
/// A text that doesn't decode, or decodes to nothing, comes back as it is.
std::string DeCompress(std::string_view text);

}  // namespace tavu::WireCodec
