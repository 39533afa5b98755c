#include "shell/extensions.h"

#include <algorithm>

#include <boost/crc.hpp>

#include "engine/core/math.h"
#include "engine/core/text.h"

namespace tavu {

int Extensions::UIStackMax(int count) {
  constexpr int kLargestShown = 9999;
  return std::min(count, kLargestShown);
}

int Extensions::ShowInt(float value) { return RoundToInt(value); }

float Extensions::ShowFloat(float value) { return Round(value * 100) / 100; }

std::string Extensions::CorrectRichText(std::string_view text) { return Replace(text, "\\n", "\n"); }

int CRC32::GetCRC32(std::string_view bytes) {
  boost::crc_32_type crc;
  crc.process_bytes(bytes.data(), bytes.size());
  return static_cast<int>(crc.checksum());
}

}  // namespace tavu
