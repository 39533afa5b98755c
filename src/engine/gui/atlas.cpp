/*
 * Packs small pictures into shared texture pages and caches rasterized glyphs there. `Add` pads a
 * picture, asks `ShelfFor` for a row with room and pastes it at the row's free end; `White` and
 * `FindGlyph` go through it and keep the resulting sprites in statics. Space is only ever handed
 * out, never reclaimed, so every distinct picture costs room for the rest of the run.
 */
#include "engine/gui/atlas.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/gui/font.h"
#include "engine/render/texture.h"

namespace tavu::gui::atlas {
namespace {

constexpr int kPageSide = 2048;
constexpr int kLargestPacked = 512;
constexpr int kShelfStep = 8;
constexpr int kSmallestGlyph = 6;
constexpr int kLargestGlyph = 128;
constexpr float kOutlineSteps = 2;  // For each pixel.
constexpr int kMostOutlineSteps = 32;

/// A row of a page that holds pictures of about one height.
struct Shelf {
  Ref<Texture> page;
  int y = 0, height = 0, used = 0;
};

// Heights round up to a multiple of 8, so a picture 35 high shares the shelves of height 40. The
// reference holds only until the next call, which may grow the vector.
Shelf& ShelfFor(int width, int height) {
  static std::vector<Shelf> shelves;
  height = (height + kShelfStep - 1) / kShelfStep * kShelfStep;
  for (Shelf& shelf : shelves) {
    if (shelf.height == height && shelf.used + width <= kPageSide) return shelf;
  }
  Shelf shelf{.height = height};
  // The newest shelf is the lowest on the newest page, so a new one goes right below it or opens
  // another page.
  if (!shelves.empty() && shelves.back().y + shelves.back().height + height <= kPageSide) {
    shelf.page = shelves.back().page;
    shelf.y = shelves.back().y + shelves.back().height;
  } else {
    shelf.page = MakeRef<Texture>(kPageSide, kPageSide);
    shelf.page->name = "UI atlas";
  }
  return shelves.emplace_back(shelf);
}

/// Repeats the outermost pixels once, so that filtering never reaches a neighbour.
Bitmap Extruded(const Bitmap& picture) {
  Bitmap result(picture.width + 2, picture.height + 2);
  for (int y = 0; y < result.height; ++y) {
    // Clamping makes the first two rows both copy row 0 and the last two both copy the bottom row.
    const int row = std::clamp(y - 1, 0, picture.height - 1);
    std::memcpy(result.Pixel(0, y), picture.Pixel(0, row), Bitmap::kChannels);
    std::memcpy(result.Pixel(1, y), picture.Pixel(0, row), static_cast<std::size_t>(picture.width) * Bitmap::kChannels);
    std::memcpy(result.Pixel(result.width - 1, y), picture.Pixel(picture.width - 1, row), Bitmap::kChannels);
  }
  return result;
}

}  // namespace

Sprite Add(const Bitmap& picture) {
  Sprite sprite{.size = Vec2(picture.width, picture.height)};
  if (picture.bytes.empty()) return sprite;
  if (std::max(picture.width, picture.height) > kLargestPacked) {
    sprite.texture = MakeRef<Texture>(picture);
    return sprite;
  }
  const Bitmap padded = Extruded(picture);
  Shelf& shelf = ShelfFor(padded.width, padded.height);
  shelf.page->Paste(padded, shelf.used, shelf.y);
  // Skips the border that `Extruded` added, so that `uv` covers the picture alone.
  const Vec2 corner(shelf.used + 1, shelf.y + 1);
  shelf.used += padded.width;
  sprite.texture = shelf.page;
  // The first corner takes the larger v: the picture's last row lies further down the page but is
  // the sprite's bottom.
  sprite.uv = {(corner + Vec2(0, picture.height)) / Vec2(kPageSide),
               (corner + Vec2(picture.width, 0)) / Vec2(kPageSide)};
  return sprite;
}

const Sprite& White() {
  static const Sprite white = [] {
    Bitmap picture(2, 2);
    std::ranges::fill(picture.bytes, std::uint8_t{255});
    return Add(picture);
  }();
  return white;
}

const Glyph& FindGlyph(char32_t character, bool bold, Typeface typeface, float pixel_size, float outline) {
  static std::unordered_map<std::uint64_t, Glyph> glyphs;
  const int size = std::clamp(RoundToInt(pixel_size), kSmallestGlyph, kLargestGlyph);
  // Rounds up to half pixels, so close widths share a glyph: an outline of 1.2 becomes 3 steps and
  // is drawn as 1.5. The most is 32 steps, or 16 pixels.
  const int outline_steps = std::clamp(CeilToInt(outline * kOutlineSteps), 0, kMostOutlineSteps);
  // Characters take 21 bits, which leaves the top ones to the typeface.
  const std::uint64_t key = std::uint64_t{static_cast<unsigned>(typeface)} << 56 | std::uint64_t{character} << 32 |
                            static_cast<unsigned>(size << 16 | outline_steps << 1 | bold);
  // The map never moves its elements when it grows and nothing is erased, so callers may keep the
  // reference.
  const auto [entry, added] = glyphs.try_emplace(key);
  if (added) {
    const font::Glyph glyph = font::Rasterize(character, bold, typeface, size, outline_steps / kOutlineSteps);
    entry->second = {Add(glyph.picture), {{glyph.left, glyph.bottom}, {glyph.right, glyph.top}}, glyph.colored};
  }
  return entry->second;
}

}  // namespace tavu::gui::atlas
