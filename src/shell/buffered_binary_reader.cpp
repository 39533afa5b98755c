/*
 * Keeps a window of the stream in `buffer_`, where `offset_` marks the first unread byte.
 */
#include "shell/buffered_binary_reader.h"

namespace tavu {

bool BufferedBinaryReader::FillBuffer() {
  buffer_.erase(0, offset_);
  offset_ = 0;
  const std::size_t kept = buffer_.size();
  buffer_.resize(bufferSize_);
  stream_.read(buffer_.data() + kept, static_cast<std::streamsize>(bufferSize_ - kept));
  // With a size of 8 and 3 unread bytes, up to 5 are read; this cuts off the part that the stream
  // didn't fill.
  buffer_.resize(kept + static_cast<std::size_t>(stream_.gcount()));
  return buffer_.size() == bufferSize_;
}

std::uint8_t BufferedBinaryReader::ReadByte() {
  // `at` throws before the offset moves, so a failed read consumes nothing.
  const char byte = buffer_.at(offset_);
  ++offset_;
  return static_cast<std::uint8_t>(byte);
}

std::uint16_t BufferedBinaryReader::ReadUInt16() {
  // Read in its own statement, because the operands of `|` have no fixed order of evaluation.
  const std::uint8_t low = ReadByte();
  return static_cast<std::uint16_t>(low | ReadByte() << 8);
}

}  // namespace tavu
