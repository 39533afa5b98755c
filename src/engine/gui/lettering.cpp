#include "engine/gui/lettering.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/text.h"
#include "engine/gui/font.h"

namespace tavu::gui::lettering {
namespace {

/// Tighter than a paragraph's lines, so that two lines of a caption stay large.
constexpr float kLeading = 1.05f;
/// Clear on either side, as a part of the sprite's width, so that filtering never cuts a letter's edge.
constexpr float kMarginPart = 0.04f;
/// Of the Latin face, in ems.
constexpr float kCapHeight = 0.72f;
constexpr float kDescent = font::kLineHeight - font::kAscent;

struct Style {
  Color ink;
  Color outline;
  /// The outline's width, as a part of the letters' size: it keeps them legible on any background.
  float outline_part;
};

constexpr Style kCaptionStyle{Color::White(), Color::FromBytes(28, 20, 8), 0.13f};
constexpr Style kTitleStyle{Color::FromBytes(255, 214, 107), Color::FromBytes(59, 34, 6), 0.11f};

struct Layout {
  std::vector<std::u32string> lines;
  int size = 0;
};

float WidthInEms(const std::u32string& line) {
  float width = 0;
  for (const char32_t character : line) width += font::Advance(character, /*bold=*/true, Typeface::Latin);
  return width;
}

/// The largest letters at which the words fill the box, on one line or broken once at a space.
Layout Fit(std::string_view words, int width, int height, const Style& style) {
  const std::u32string text = DecodeUtf8(words);
  std::vector<std::vector<std::u32string>> choices{{text}};
  for (std::size_t space = text.find(U' '); space != std::u32string::npos; space = text.find(U' ', space + 1)) {
    choices.push_back({text.substr(0, space), text.substr(space + 1)});
  }
  Layout best;
  for (std::vector<std::u32string>& lines : choices) {
    float widest = 0;
    for (const std::u32string& line : lines) widest = std::max(widest, WidthInEms(line));
    const float by_width = width / (widest + 2 * style.outline_part);
    const float by_height = height / (lines.size() * kLeading + 2 * style.outline_part);
    const int size = FloorToInt(std::min(by_width, by_height));
    if (size > best.size) best = {std::move(lines), size};
  }
  return best;
}

/// Draws a character's picture, whose columns may be finer than the target's, with its pen at (`pen`, `baseline`).
void Ink(Bitmap& back, const font::Glyph& glyph, float pen, float baseline, int size, Color ink) {
  const Bitmap& picture = glyph.picture;
  if (picture.bytes.empty()) return;
  const float left = pen + glyph.left * size;
  const float width = (glyph.right - glyph.left) * size;
  const float step = picture.width / width;
  const int top = RoundToInt(baseline - glyph.top * size);
  for (int y = std::max(0, -top); y < std::min(picture.height, back.height - top); ++y) {
    for (int x = std::max(0, FloorToInt(left)); x < std::min(back.width, FloorToInt(left + width) + 1); ++x) {
      const int from = std::clamp(FloorToInt((x - left) * step), 0, picture.width);
      const int to = std::clamp(static_cast<int>(std::ceil((x + 1 - left) * step)), from, picture.width);
      float alpha = 0, rgb[3] = {0, 0, 0};
      for (int column = from; column < to; ++column) {
        const std::uint8_t* pixel = picture.Pixel(column, y);
        alpha += pixel[3];
        for (int c = 0; c < 3; ++c) rgb[c] += pixel[c] * pixel[3];
      }
      if (alpha <= 0) continue;
      const float tint[3] = {ink.r, ink.g, ink.b};
      std::uint8_t over[4];
      for (int c = 0; c < 3; ++c) {
        over[c] = static_cast<std::uint8_t>(std::min(255.0f, glyph.colored ? rgb[c] / alpha : tint[c] * 255));
      }
      over[3] = static_cast<std::uint8_t>(std::min(255.0f, alpha / (to - from) * ink.a));
      BlendPixel(back.Pixel(x, top + y), over);
    }
  }
}

int MarginOf(int width) { return static_cast<int>(std::ceil(width * kMarginPart)); }

/// The band left for the caption, inset on either side.
Layout FitCaption(std::string_view caption, int side, int glyph_side) {
  return Fit(caption, side - 2 * MarginOf(side), side - glyph_side, kCaptionStyle);
}

/// Centres the words in the box, outline first, so that no letter's outline covers its neighbour.
void Letter(Bitmap& back, std::string_view words, int left, int top, int width, int height, const Style& style) {
  const int margin = MarginOf(width);
  left += margin;
  width -= 2 * margin;
  const Layout layout = Fit(words, width, height, style);
  if (layout.size <= 0) return;
  const float size = static_cast<float>(layout.size);
  const float line_height = kLeading * size;
  // Capitals centred on the lines, as these words are mostly short and capitalised, lifted where a picture no taller
  // than the words would cut the last line's descenders.
  const float centred_top = top + (height - line_height * layout.lines.size()) / 2;
  const float last_baseline = centred_top + (layout.lines.size() - 0.5f) * line_height + kCapHeight / 2 * size;
  const float lowest_baseline = top + height - (kDescent + style.outline_part) * size;
  const float first_top = centred_top - std::max(0.0f, last_baseline - lowest_baseline);
  for (const bool outline : {true, false}) {
    for (std::size_t row = 0; row < layout.lines.size(); ++row) {
      const std::u32string& line = layout.lines[row];
      float pen = left + (width - WidthInEms(line) * size) / 2;
      const float baseline = first_top + (row + 0.5f) * line_height + kCapHeight / 2 * size;
      for (const char32_t character : line) {
        const font::Glyph glyph = font::Rasterize(character, /*bold=*/true, Typeface::Latin, layout.size,
                                                  outline ? style.outline_part * size : 0);
        Ink(back, glyph, pen, baseline, layout.size, outline ? style.outline : style.ink);
        pen += font::Advance(character, /*bold=*/true, Typeface::Latin) * size;
      }
    }
  }
}

}  // namespace

int CaptionedGlyphSide(std::string_view caption, int side) {
  // Parts of the side, largest glyph first. Icons are drawn small, so a caption's letters want a quarter of the side.
  constexpr float kGlyphParts[] = {0.6f, 0.5f, 0.4f, 0.32f};
  constexpr float kLegiblePart = 0.24f;
  int best_side = 0, best_size = 0;
  for (const float part : kGlyphParts) {
    const int glyph_side = RoundToInt(side * part);
    const int size = FitCaption(caption, side, glyph_side).size;
    if (size >= side * kLegiblePart) return glyph_side;
    if (size > best_size) best_side = glyph_side, best_size = size;
  }
  return best_side;
}

Bitmap DrawCaptioned(const Bitmap& glyph, std::string_view caption, int side) {
  Bitmap picture(side, side);
  picture.Paste(glyph, (side - glyph.width) / 2, 0);
  const int band_top = std::min(glyph.height, side);
  Letter(picture, caption, 0, band_top, side, side - band_top, kCaptionStyle);
  return picture;
}

Bitmap DrawTitle(std::string_view words, int width, int height) {
  Bitmap picture(width, height);
  Letter(picture, words, 0, 0, width, height, kTitleStyle);
  return picture;
}

void BlendPixel(std::uint8_t* under, const std::uint8_t* over) {
  const int showing = under[3] * (255 - over[3]) / 255;
  const int alpha = over[3] + showing;
  for (int c = 0; c < 3 && alpha > 0; ++c) {
    under[c] = static_cast<std::uint8_t>((over[c] * over[3] + under[c] * showing) / alpha);
  }
  under[3] = static_cast<std::uint8_t>(alpha);
}

}  // namespace tavu::gui::lettering
