#pragma once

#include <string>

#include "engine/render/bitmap.h"
#include "engine/render/gpu_slot.h"

namespace tavu {

/// A picture that can be drawn. Its pixels stay in memory and reach the graphics device when it is next drawn.
/// Texture coordinates run from (0, 0) at the top left to (1, 1) at the bottom right, in render textures too.
class Texture {
 public:
  explicit Texture(Bitmap bitmap);
  /// Starts fully transparent.
  Texture(int width, int height);
  virtual ~Texture() = default;

  int Width() const { return bitmap_.width; }
  int Height() const { return bitmap_.height; }
  const Bitmap& Pixels() const { return bitmap_; }

  /// Replaces the picture, size included.
  void SetPixels(Bitmap bitmap);
  /// Overwrites a part whose top left corner is at (x, y); only the rows that changed are uploaded again.
  void Paste(const Bitmap& source, int x, int y);

  std::string name;
  bool repeat = false;
  /// Read when the texture is first drawn.
  bool mipmaps = false;

 protected:
  Texture() = default;

  Bitmap bitmap_;
  GpuSlot gpu_;

 private:
  friend class GraphicsDevice;

  mutable int dirty_top_ = 0;
  mutable int dirty_bottom_ = 0;
};

/// A texture that a camera draws into. It has a size but no pixels in memory.
class RenderTexture : public Texture {
 public:
  /// Created at once. Each side is at least one pixel.
  RenderTexture(int width, int height);

  bool IsCreated() const { return created_; }
  void Create() { created_ = true; }
  /// Frees the device's memory; the texture shows nothing until it is created or drawn into again.
  void Release();
  /// Discards the picture.
  void Resize(int width, int height);

 private:
  bool created_ = true;
};

}  // namespace tavu
