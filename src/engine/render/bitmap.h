#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace tavu {

/// Pixels in memory: RGBA bytes with straight alpha, top row first.
struct Bitmap {
  static constexpr int kChannels = 4;

  Bitmap() = default;
  /// Starts fully transparent.
  Bitmap(int width, int height);

  uint8_t* Pixel(int x, int y) { return &bytes[(static_cast<size_t>(y) * width + x) * kChannels]; }
  const uint8_t* Pixel(int x, int y) const { return &bytes[(static_cast<size_t>(y) * width + x) * kChannels]; }
  /// Copies `source` with its top left corner at (x, y), leaving out what doesn't fit.
  void Paste(const Bitmap& source, int x, int y);

  int width = 0;
  int height = 0;
  std::vector<uint8_t> bytes;
};

/// Decodes a PNG, JPEG or SVG file. Throws an error that starts with `name` when it is malformed.
Bitmap DecodeBitmap(std::string_view file, std::string_view name);
/// Draws an SVG document to fit the given size, keeping its aspect; a side of 0 follows from the other.
Bitmap RasterizeSvg(std::string_view svg, int width, int height, std::string_view name);
/// Throws when the file can't be written.
void SavePng(const Bitmap& bitmap, const std::filesystem::path& path);

}  // namespace tavu
