#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>

namespace tavu {

/// Reads a stream a buffer at a time. The caller refills it: reading more than is available throws.
class BufferedBinaryReader {
 public:
  /// The stream must outlive the reader.
  BufferedBinaryReader(std::istream& stream, std::size_t bufferSize) : stream_(stream), bufferSize_(bufferSize) {}

  std::size_t NumBytesAvailable() const { return buffer_.size() - offset_; }
  /// Keeps the unread bytes and reads more behind them; false if the stream ended before the buffer was full.
  bool FillBuffer();
  std::uint8_t ReadByte();
  /// Low byte first.
  std::uint16_t ReadUInt16();

 private:
  std::istream& stream_;
  std::size_t bufferSize_;
  std::string buffer_;
  std::size_t offset_ = 0;
};

}  // namespace tavu
