/*
 * Turns encoded images and SVG text into plain RGBA bitmaps, and bitmaps into PNG files, through
 * SDL_image. Both ways of loading open the bytes as a stream and end in `TakeSurface`, which
 * brings whatever came out to one pixel layout. A failed step throws through `Fail`, with the
 * picture's name first and SDL's last error at the end.
 */
#include "engine/render/bitmap.h"

#include <SDL2/SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace tavu {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Stream = std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)>;

[[noreturn]] void Fail(std::string_view name, std::string_view what) {
  throw std::runtime_error(fmt::format("{}: {}: {}", name, what, SDL_GetError()));
}

Stream Open(std::string_view file, std::string_view name) {
  // Reads `file` in place, so its bytes must outlive the stream. SDL returns null for zero bytes,
  // so an empty file fails here.
  Stream stream(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), SDL_RWclose);
  if (!stream) Fail(name, "not an image");
  return stream;
}

Bitmap TakeSurface(SDL_Surface* decoded, std::string_view name) {
  const Surface source(decoded, SDL_FreeSurface);
  if (!source) Fail(name, "not a readable image");
  const Surface rgba(SDL_ConvertSurfaceFormat(source.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  if (!rgba || !rgba->pixels) Fail(name, "unusable image");

  Bitmap bitmap(rgba->w, rgba->h);
  // Goes row by row because `pitch` may include padding, which the bitmap doesn't have.
  for (int y = 0; y < bitmap.height; ++y) {
    const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    std::copy_n(row, bitmap.width * Bitmap::kChannels, bitmap.Pixel(0, y));
  }
  return bitmap;
}

}  // namespace

Bitmap::Bitmap(int width, int height)
    : width(std::max(width, 0)),
      height(std::max(height, 0)),
      bytes(static_cast<size_t>(this->width) * this->height * kChannels) {}

// Overwrites without blending. A source 10 wide at x = -3 gives left 0 and right 7, so 7 pixels
// are copied from its column 3 on.
void Bitmap::Paste(const Bitmap& source, int x, int y) {
  const int left = std::max(x, 0);
  const int right = std::min(x + source.width, width);
  if (left >= right) return;
  for (int row = std::max(y, 0); row < std::min(y + source.height, height); ++row) {
    std::copy_n(source.Pixel(left - x, row - y), (right - left) * kChannels, Pixel(left, row));
  }
}

Bitmap DecodeBitmap(std::string_view file, std::string_view name) {
  // The temporary stream closes itself once the statement ends, so SDL_image must not free it as
  // well.
  return TakeSurface(IMG_Load_RW(Open(file, name).get(), /*freesrc=*/0), name);
}

Bitmap RasterizeSvg(std::string_view svg, int width, int height, std::string_view name) {
  return TakeSurface(IMG_LoadSizedSVG_RW(Open(svg, name).get(), width, height), name);
}

void SavePng(const Bitmap& bitmap, const std::filesystem::path& path) {
  // The surface borrows the bitmap's bytes, and freeing it leaves them alone.
  const Surface surface(
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(bitmap.bytes.data()), bitmap.width, bitmap.height, 32,
                                         bitmap.width * Bitmap::kChannels, SDL_PIXELFORMAT_RGBA32),
      SDL_FreeSurface);
  if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) Fail(path.string(), "can't be written");
}

}  // namespace tavu
