#pragma once

#include <string>
#include <string_view>

namespace tavu {

/// How numbers and table texts are prepared for display.
namespace Extensions {

/// A stack count, capped at what an item cell can show.
int UIStackMax(int count);
/// Halves go to the even neighbour.
int ShowInt(float value);
/// Rounded to two decimals in the same way.
float ShowFloat(float value);
/// Turns each backslash followed by n into a line break.
std::string CorrectRichText(std::string_view text);

}  // namespace Extensions

namespace CRC32 {

/// The standard checksum of IEEE 802.3.
int GetCRC32(std::string_view bytes);
inline int mergeCRC32(int first, int second) { return first ^ second; }

}  // namespace CRC32

namespace MathHelper {

/// Unlike `tavu::Lerp`, it works in double precision and doesn't clamp `step`.
inline float Lerp(double from, double to, double step) { return static_cast<float>((to - from) * step + from); }

}  // namespace MathHelper
}  // namespace tavu
