#pragma once

#include "engine/core/enum_names.h"
#include "engine/render/bitmap.h"

namespace tavu::gui {

/// Which face a character is looked for in first. Lato falls back to colour emoji and then to the CJK face; the CJK
/// face draws Latin letters in its own style too, for editions whose texts are Chinese.
TAVU_ENUM(Typeface, Latin, Cjk);

}  // namespace tavu::gui

/// The interface's faces. Metrics are in ems and unhinted, so text takes the same room at every screen scale.
namespace tavu::gui::font {

inline constexpr float kAscent = 0.96f;
inline constexpr float kLineHeight = 1.2f;

/// A picture of one character, white unless `colored`.
struct Glyph {
  Bitmap picture;
  /// Where it is drawn, in ems from the pen position on the baseline; y is up.
  float left = 0, top = 0, right = 0, bottom = 0;
  bool colored = false;
};

float Advance(char32_t character, bool bold, Typeface typeface);

/// A positive `outline` grows the shape by that many pixels; emoji have no outline.
Glyph Rasterize(char32_t character, bool bold, Typeface typeface, int pixel_size, float outline = 0);

bool HasEmoji(char32_t character);

/// The emoji in a square of `side` pixels; empty if the font lacks it.
Glyph RasterizeEmoji(char32_t character, int side);

}  // namespace tavu::gui::font
