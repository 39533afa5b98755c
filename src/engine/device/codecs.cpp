/*
 * Wraps liblzf, libbz2, OpenSSL and Boost as functions from bytes to strings. The decompressors
 * grow their output step by step up to a limit, since neither is told the final size. Damaged
 * input to a decoder is an ordinary empty result, whereas a failure of BZip2 compression, MD5 or
 * the random source throws.
 */
#include "engine/device/codecs.h"

#include <bzlib.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <boost/crc.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <stdexcept>

extern "C" {
#include <liblzf/lzf.h>
}

namespace tavu::codecs {
namespace {

constexpr int kBZip2BlockSize = 9;
constexpr size_t kChunkSize = 4096;

const unsigned char* Unsigned(std::string_view bytes) { return reinterpret_cast<const unsigned char*>(bytes.data()); }

unsigned char* Writable(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

}  // namespace

std::string LzfCompress(std::string_view bytes) {
  // Incompressible input grows by one byte in 32.
  std::string block(bytes.size() + bytes.size() / 16 + 64, '\0');
  block.resize(lzf_compress(bytes.data(), bytes.size(), block.data(), block.size()));
  return block;
}

std::optional<std::string> LzfDecompress(std::string_view block, size_t limit) {
  // Zero doubled stays zero, so the loop below could never grow its buffer for an empty block.
  if (block.empty()) return std::string();
  // The format doesn't store the length, so guess and double.
  std::string bytes;
  for (size_t guess = block.size() * 8;; guess *= 2) {
    bytes.resize(std::min(guess, limit));
    errno = 0;
    if (const size_t size = lzf_decompress(block.data(), block.size(), bytes.data(), bytes.size())) {
      bytes.resize(size);
      return bytes;
    }
    // E2BIG says only that the buffer was too small; any other error is damage. A block of 100
    // bytes tries 800, 1600, 3200 and so on, and gives up once a buffer of the full limit has
    // failed.
    if (errno != E2BIG || guess >= limit) return std::nullopt;
  }
}

std::string BZip2Compress(std::string_view bytes) {
  std::string stream(bytes.size() + bytes.size() / 100 + 600, '\0');  // The library's worst case.
  auto size = static_cast<unsigned>(stream.size());
  // A default string_view has a null pointer, which the library refuses even for zero bytes.
  char* source = const_cast<char*>(bytes.empty() ? "" : bytes.data());
  if (BZ2_bzBuffToBuffCompress(stream.data(), &size, source, bytes.size(), kBZip2BlockSize, 0, 0) != BZ_OK) {
    throw std::runtime_error("BZip2 compression failed");
  }
  stream.resize(size);
  return stream;
}

std::optional<std::string> BZip2Decompress(std::string_view stream, size_t limit) {
  bz_stream state{};
  if (BZ2_bzDecompressInit(&state, 0, 0) != BZ_OK) return std::nullopt;
  const std::unique_ptr<bz_stream, decltype(&BZ2_bzDecompressEnd)> end(&state, BZ2_bzDecompressEnd);
  state.next_in = const_cast<char*>(stream.data());
  state.avail_in = stream.size();

  std::string bytes;
  std::array<char, kChunkSize> chunk;
  while (true) {
    state.next_out = chunk.data();
    state.avail_out = chunk.size();
    const int status = BZ2_bzDecompress(&state);
    bytes.append(chunk.data(), chunk.size() - state.avail_out);
    // Checked after each chunk, so a small stream that expands enormously costs at most one chunk
    // beyond the limit.
    if (bytes.size() > limit) return std::nullopt;
    if (status == BZ_STREAM_END) return bytes;
    // With the input used up and room left in the chunk, no more can come, yet the library still
    // reports BZ_OK; without this test the loop would never end. A full chunk goes round again, as
    // more output may be pending.
    const bool truncated = state.avail_in == 0 && state.avail_out != 0;
    if (status != BZ_OK || truncated) return std::nullopt;
  }
}

std::string Base64Encode(std::string_view bytes) {
  // The extra byte is for the terminating zero that EVP_EncodeBlock writes: 5 bytes need 8
  // characters and a buffer of 9.
  std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
  text.resize(EVP_EncodeBlock(Writable(text), Unsigned(bytes), static_cast<int>(bytes.size())));
  return text;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  std::string digits(text);
  std::erase_if(digits, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
  // Counts from the first "=" to the end, so "QUI=" has 1 and "A=BC" has 3, which is refused
  // below.
  const size_t padding = digits.size() - std::min(digits.find('='), digits.size());
  if (digits.size() % 4 != 0 || padding > 2 || (padding > 0 && digits.back() != '=')) {
    return std::nullopt;
  }
  std::string bytes(digits.size() / 4 * 3, '\0');
  const int size = EVP_DecodeBlock(Writable(bytes), Unsigned(digits), static_cast<int>(digits.size()));
  if (size != static_cast<int>(bytes.size())) return std::nullopt;
  // The library decodes padding as zero bytes: "QUI=" yields 3 bytes, of which 2 are real.
  bytes.resize(bytes.size() - padding);
  return bytes;
}

std::string Hex(std::string_view bytes) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string text;
  // Unsigned, because a negative char would give a negative index after the shift.
  for (const unsigned char byte : bytes) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
  }
  return text;
}

std::uint32_t Crc32(std::string_view bytes) {
  boost::crc_32_type crc;
  crc.process_bytes(bytes.data(), bytes.size());
  return crc.checksum();
}

std::string Md5Hex(std::string_view bytes) {
  std::string digest(16, '\0');
  if (EVP_Digest(bytes.data(), bytes.size(), Writable(digest), nullptr, EVP_md5(), nullptr) != 1) {
    throw std::runtime_error("MD5 is not available");
  }
  return Hex(digest);
}

std::string SecureRandomBytes(size_t count) {
  std::string bytes(count, '\0');
  if (RAND_bytes(Writable(bytes), static_cast<int>(count)) != 1) {
    throw std::runtime_error("No secure random source");
  }
  return bytes;
}

}  // namespace tavu::codecs
