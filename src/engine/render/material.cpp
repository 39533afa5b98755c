/*
 * Makes the preset that effects start from; its texture is built on the first call and then
 * shared.
 */
#include "engine/render/material.h"

#include <algorithm>

#include "engine/core/reflect.h"
#include "engine/render/texture.h"

namespace tavu {
namespace {

Ref<Texture> MakeSoftSpot() {
  constexpr int kSize = 64;
  Bitmap bitmap(kSize, kSize);
  std::ranges::fill(bitmap.bytes, 255);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Pixel 0 maps to -1 and pixel 63 to 1, so the border is at least 1 from the middle and
      // clamps to alpha 0.
      const float inside = Clamp01(1 - Length(Vec2(x, y) * 2.0f / (kSize - 1.0f) - 1.0f));
      bitmap.Pixel(x, y)[3] = RoundToInt(255 * glm::smoothstep(0.0f, 1.0f, inside));
    }
  }
  return MakeRef<Texture>(std::move(bitmap));
}

}  // namespace

TAVU_REFLECT(Material, void, color, emissive, texture, tiling, scroll, blend, lit, fog, two_sided, alpha_cutoff);

Material Material::Glow() {
  static const Ref<Texture> soft_spot = MakeSoftSpot();
  return {.texture = soft_spot, .blend = Blend::Luminous, .lit = false, .two_sided = true};
}

}  // namespace tavu
