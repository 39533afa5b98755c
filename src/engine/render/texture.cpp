/*
 * Changes a texture's pixels in memory and notes what the device's copy lacks: a new picture or
 * size clears the GPU slot, while a paste only widens a range of dirty rows.
 */
#include "engine/render/texture.h"

#include <algorithm>

namespace tavu {

Texture::Texture(Bitmap bitmap) : bitmap_(std::move(bitmap)) {}

Texture::Texture(int width, int height) : bitmap_(width, height) {}

void Texture::SetPixels(Bitmap bitmap) {
  bitmap_ = std::move(bitmap);
  dirty_top_ = dirty_bottom_ = 0;
  gpu_.Clear();
}

void Texture::Paste(const Bitmap& source, int x, int y) {
  bitmap_.Paste(source, x, y);
  const int top = std::clamp(y, 0, Height());
  // Equal bounds mean nothing is dirty. Pasting rows 10 to 20 and then 40 to 50 leaves one range,
  // 10 to 50.
  dirty_top_ = dirty_top_ < dirty_bottom_ ? std::min(dirty_top_, top) : top;
  dirty_bottom_ = std::max(dirty_bottom_, std::clamp(y + source.height, 0, Height()));
}

RenderTexture::RenderTexture(int width, int height) { Resize(width, height); }

void RenderTexture::Release() {
  created_ = false;
  gpu_.Clear();
}

void RenderTexture::Resize(int width, int height) {
  bitmap_.width = std::max(width, 1);
  bitmap_.height = std::max(height, 1);
  gpu_.Clear();
}

}  // namespace tavu
