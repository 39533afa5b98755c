#pragma once

#include <cstdint>
#include <string_view>

#include "engine/render/bitmap.h"

/// Words drawn into a sprite's own picture, for art that carries its name.
namespace tavu::gui::lettering {

/// The side of the glyph above `caption` in a square of `side`. It shrinks where the caption would otherwise be too
/// small to read, so that a long caption can take two lines.
int CaptionedGlyphSide(std::string_view caption, int side);

/// `glyph` at the top of a square of `side` pixels with `caption` beneath it, on one line or two.
Bitmap DrawCaptioned(const Bitmap& glyph, std::string_view caption, int side);

/// `words` alone in a picture of `width` by `height` pixels, in the title's gold, on one line or two.
Bitmap DrawTitle(std::string_view words, int width, int height);

/// Lays the pixel `over` on `under`, both straight RGBA.
void BlendPixel(std::uint8_t* under, const std::uint8_t* over);

}  // namespace tavu::gui::lettering
