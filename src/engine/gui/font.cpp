/*
 * Measures and draws single characters with FreeType. `FindSource` picks the face for a character;
 * ordinary glyphs are rendered as coverage and become white pixels with alpha, while emoji are
 * scaled down or up from a colour bitmap. Advances are cached, but pictures are made anew at every
 * call. All calls share the faces, with their current size and glyph slot, and the cache without a
 * lock, so they must not overlap.
 */
#include "engine/gui/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "engine/core/log.h"

namespace tavu::gui::font {
namespace {

constexpr const char* kRegularFile = "/usr/share/fonts/truetype/lato/Lato-Regular.ttf";
constexpr const char* kBoldFile = "/usr/share/fonts/truetype/lato/Lato-Bold.ttf";
constexpr const char* kEmojiFile = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr const char* kCjkFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// In ems: the side of an emoji's square, which is also its advance, and the height of its top
// above the baseline. The bottom thus lies at 0.93 - 1.15 = -0.22.
constexpr float kEmojiSide = 1.15f;
constexpr float kEmojiTop = 0.93f;
// Pen positions fall between pixels; twice the horizontal resolution keeps stems sharp there.
constexpr int kOversampling = 2;
// FreeType's matrices are in 16.16 fixed point, where this is 1, and its outline coordinates in
// 64ths of a pixel.
constexpr FT_Fixed kFixedOne = 0x10000;
constexpr float kSubpixels = 64;

struct Faces {
  FT_Library library = nullptr;
  FT_Face regular = nullptr, bold = nullptr, emoji = nullptr, cjk = nullptr;

  Faces() {
    FT_Init_FreeType(&library);
    regular = Open(kRegularFile);
    bold = Open(kBoldFile);
    emoji = Open(kEmojiFile);
    cjk = Open(kCjkFile);
    // A colour bitmap font has fixed sizes instead of scaling freely, so its first one is selected
    // and `AverageBox` does the scaling.
    if (emoji) FT_Select_Size(emoji, 0);
  }
  // This also frees every face opened from the library.
  ~Faces() { FT_Done_FreeType(library); }

  // Gives null on failure. The other faces still work, as `FindSource` skips a null one.
  FT_Face Open(const char* file) const {
    FT_Face face = nullptr;
    if (FT_New_Face(library, file, 0, &face) == 0) return face;
    LogError("Cannot open the font {}", file);
    return nullptr;
  }
};

Faces& TheFaces() {
  static Faces faces;
  return faces;
}

struct Source {
  FT_Face face = nullptr;
  FT_UInt index = 0;
};

Source FindSource(char32_t character, bool bold, Typeface typeface) {
  const Faces& faces = TheFaces();
  FT_Face latin = bold ? faces.bold : faces.regular;
  const std::array order =
      typeface == Typeface::Cjk ? std::array{faces.cjk, latin, faces.emoji} : std::array{latin, faces.emoji, faces.cjk};
  for (FT_Face face : order) {
    // Index 0 is FreeType's answer for a character that the face lacks.
    if (const FT_UInt index = face ? FT_Get_Char_Index(face, character) : 0) return {face, index};
  }
  // No face has it, so the Latin face's glyph for missing characters stands in. The face itself
  // may be null, which callers must check.
  return {latin, 0};
}

float MeasureAdvance(char32_t character, bool bold, Typeface typeface) {
  const auto [face, index] = FindSource(character, bold, typeface);
  if (!face) return 0;
  if (face == TheFaces().emoji) return kEmojiSide;
  FT_Fixed advance = 0;
  // Unscaled advances are in font units: 1100 in a face of 2000 units per em gives 0.55.
  FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &advance);
  return static_cast<float>(advance) / face->units_per_EM;
}

/// Averages the premultiplied BGRA pixels of a box into one straight-alpha RGBA pixel.
void AverageBox(const FT_Bitmap& source, float left, float top, float side, std::uint8_t* out) {
  std::array<float, 4> sum{};
  // The box is clipped to the source, and pixels on its border count by the part covered. A box
  // from 2.5 to 5 takes half of pixel 2 and all of 3 and 4.
  const float right = std::min<float>(left + side, source.width);
  const float bottom = std::min<float>(top + side, source.rows);
  for (int y = std::max(0, static_cast<int>(top)); y < bottom; ++y) {
    const float height = std::min<float>(y + 1, bottom) - std::max<float>(y, top);
    for (int x = std::max(0, static_cast<int>(left)); x < right; ++x) {
      const float area = height * (std::min<float>(x + 1, right) - std::max<float>(x, left));
      const std::uint8_t* pixel = source.buffer + y * source.pitch + x * 4;
      for (int channel = 0; channel < 4; ++channel) sum[channel] += pixel[channel] * area;
    }
  }
  // A fully clear box leaves the output pixel untouched and avoids dividing by zero.
  if (sum[3] <= 0) return;
  const auto to_byte = [](float value) { return static_cast<std::uint8_t>(std::min(value + 0.5f, 255.0f)); };
  // Dividing by the summed alpha undoes the premultiplication, and `2 - channel` swaps blue and
  // red. Red 64 at alpha 128 becomes 128.
  for (int channel = 0; channel < 3; ++channel) out[channel] = to_byte(sum[2 - channel] * 255 / sum[3]);
  // Divides by the whole box, so any part outside the source counts as clear.
  out[3] = to_byte(sum[3] / (side * side));
}

void Grow(FT_Glyph& glyph, float pixels) {
  FT_Stroker stroker = nullptr;
  if (FT_Stroker_New(TheFaces().library, &stroker) != 0) return;
  FT_Stroker_Set(stroker, std::lround(pixels * kSubpixels), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
  // The outer border replaces the glyph, giving the whole grown shape rather than a ring. If no
  // stroker can be made, the glyph stays as it was.
  FT_Glyph_StrokeBorder(&glyph, stroker, /*inside=*/false, /*destroy=*/true);
  FT_Stroker_Done(stroker);
}

/// Keeps a clear pixel all round, so that filtering fades the edges instead of cutting them.
Glyph FromCoverage(const FT_BitmapGlyphRec& glyph, float pixel_size) {
  const FT_Bitmap& source = glyph.bitmap;
  // Characters such as the space have no pixels; their width comes from `Advance` alone.
  if (source.width == 0 || source.rows == 0) return {};
  Glyph result{Bitmap(static_cast<int>(source.width) + 2, static_cast<int>(source.rows) + 2)};
  Bitmap& bitmap = result.picture;
  // Clear pixels are white too, so filtering doesn't mix a dark colour into the edges.
  std::ranges::fill(bitmap.bytes, std::uint8_t{255});
  std::uint8_t* alpha = bitmap.bytes.data() + 3;
  // Coordinates are those of the source, with -1 as the added border. A source 10 wide gives a
  // bitmap 12 wide and x from -1 to 10.
  for (int y = -1; y < bitmap.height - 1; ++y) {
    for (int x = -1; x < bitmap.width - 1; ++x, alpha += 4) {
      const bool inside = x >= 0 && y >= 0 && x < bitmap.width - 2 && y < bitmap.height - 2;
      *alpha = inside ? source.buffer[y * source.pitch + x] : 0;
    }
  }
  // Moves out by the border pixel; only horizontal distances are divided by the oversampling. At
  // size 20, a left of 4 and a width of 10 give 3 / 40 = 0.075 and 0.075 + 12 / 40 = 0.375.
  result.left = (glyph.left - 1) / (pixel_size * kOversampling);
  result.right = result.left + bitmap.width / (pixel_size * kOversampling);
  result.top = (glyph.top + 1) / pixel_size;
  result.bottom = result.top - bitmap.height / pixel_size;
  return result;
}

}  // namespace

float Advance(char32_t character, bool bold, Typeface typeface) {
  static std::array<std::unordered_map<char32_t, float>, 4> advances;
  // One map for each typeface and weight: Latin uses 0 and 1, Cjk 2 and 3.
  const auto [entry, added] = advances[static_cast<int>(typeface) * 2 + bold].try_emplace(character);
  if (added) entry->second = MeasureAdvance(character, bold, typeface);
  return entry->second;
}

Glyph Rasterize(char32_t character, bool bold, Typeface typeface, int pixel_size, float outline) {
  const auto [face, index] = FindSource(character, bold, typeface);
  if (!face) return {};
  if (face == TheFaces().emoji) {
    // Rounded up to whole pixels: size 30 gives 34.5 and so a side of 35.
    return outline > 0 ? Glyph{} : RasterizeEmoji(character, static_cast<int>(std::ceil(pixel_size * kEmojiSide)));
  }
  FT_Glyph glyph = nullptr;
  // Light hinting adjusts shapes only vertically, which suits the horizontal oversampling.
  // Embedded bitmaps are refused because growing and widening need an outline.
  if (FT_Set_Pixel_Sizes(face, 0, pixel_size) != 0 ||
      FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0 ||
      FT_Get_Glyph(face->glyph, &glyph) != 0) {
    return {};
  }
  // Must come before the widening, or the outline would be only half as thick horizontally.
  if (outline > 0) Grow(glyph, outline);
  FT_Matrix widen{kOversampling * kFixedOne, 0, 0, kFixedOne};
  FT_Glyph_Transform(glyph, &widen, nullptr);
  Glyph result;
  // On success the bitmap glyph replaces the outline, which is freed; on failure `glyph` is still
  // the outline. Either way one glyph is left to free below.
  if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, /*destroy=*/true) == 0) {
    result = FromCoverage(*reinterpret_cast<FT_BitmapGlyph>(glyph), static_cast<float>(pixel_size));
  }
  FT_Done_Glyph(glyph);
  return result;
}

bool HasEmoji(char32_t character) {
  FT_Face face = TheFaces().emoji;
  return face && FT_Get_Char_Index(face, character) != 0;
}

Glyph RasterizeEmoji(char32_t character, int side) {
  FT_Face face = TheFaces().emoji;
  // `HasEmoji` also rules out a null face, and the pixel mode is checked because `AverageBox`
  // reads four bytes per pixel.
  if (!HasEmoji(character) || FT_Load_Char(face, character, FT_LOAD_COLOR) != 0 ||
      face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) {
    return {};
  }
  const FT_Bitmap& source = face->glyph->bitmap;
  Glyph result{.picture = Bitmap(side, side),
               .top = kEmojiTop,
               .right = kEmojiSide,
               .bottom = kEmojiTop - kEmojiSide,
               .colored = true};
  // Fits a square round the longer side and centres the picture in it. A source of 136 by 128 gets
  // a top of -4, which leaves clear strips above and below.
  const float source_side = std::max(source.width, source.rows);
  const float step = source_side / side;
  const float left = (source.width - source_side) / 2;
  const float top = (source.rows - source_side) / 2;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      AverageBox(source, left + x * step, top + y * step, step, result.picture.Pixel(x, y));
    }
  }
  return result;
}

}  // namespace tavu::gui::font
