/*
 * Rounds, caps and rewrites values for display, and gives checksums as signed numbers.
 */
#include "shell/extensions.h"

#include <algorithm>

#include "engine/core/math.h"
#include "engine/core/text.h"
#include "engine/device/codecs.h"

namespace tavu {

int Extensions::UIStackMax(int count) {
  constexpr int kLargestShown = 9999;
  return std::min(count, kLargestShown);
}

int Extensions::ShowInt(float value) { return RoundToInt(value); }

// 1.234 becomes 123.4, is rounded to 123 and gives 1.23.
float Extensions::ShowFloat(float value) { return Round(value * 100) / 100; }

std::string Extensions::CorrectRichText(std::string_view text) { return Replace(text, "\\n", "\n"); }

// The bits are kept, so a checksum above 0x7FFFFFFF comes out negative: 0xFFFFFFFF gives -1.
int CRC32::GetCRC32(std::string_view bytes) { return static_cast<int>(codecs::Crc32(bytes)); }

}  // namespace tavu
