#pragma once

#include "engine/gui/font.h"
#include "engine/gui/sprite.h"

namespace tavu {
struct Bitmap;
}

/// The textures that sprites and glyphs share, so that a screen of images and labels takes few draw calls.
namespace tavu::gui::atlas {

/// Packs a picture for good; a large one gets a texture of its own. The sprite's size is the picture's.
Sprite Add(const Bitmap& picture);

/// A patch of plain white.
const Sprite& White();

/// A character's picture, and where it goes in ems from the pen position. A blank one has no texture.
struct Glyph {
  Sprite sprite;
  Rect area;
  bool colored = false;
};

/// `outline` is in pixels.
const Glyph& FindGlyph(char32_t character, bool bold, Typeface typeface, float pixel_size, float outline = 0);

}  // namespace tavu::gui::atlas
