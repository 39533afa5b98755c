#pragma once

#include "engine/render/bitmap.h"

/// The interface's one typeface: Lato, falling back to colour emoji and then to a CJK face.
/// Metrics are in ems and unhinted, so text takes the same room at every screen scale.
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

float Advance(char32_t character, bool bold);

/// A positive `outline` grows the shape by that many pixels; emoji have no outline.
Glyph Rasterize(char32_t character, bool bold, int pixel_size, float outline = 0);

bool HasEmoji(char32_t character);

/// The emoji in a square of `side` pixels; empty if the font lacks it.
Glyph RasterizeEmoji(char32_t character, int side);

}  // namespace tavu::gui::font
