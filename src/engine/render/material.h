#pragma once

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/reflected.h"

namespace tavu {

class Texture;

/// `Luminous` adds light but also dims what is behind, so that it keeps its hue over bright ground.
TAVU_ENUM(Blend, Opaque, Alpha, Additive, Luminous);

/// How a surface looks. Each renderer has its own, so changing one affects no other.
struct Material {
  TAVU_REFLECTED_STRUCT(Material);

  /// Unlit, luminous and two-sided, with a soft round spot for a texture: what effects start from.
  static Material Glow();

  /// Multiplies the texture and the vertex colours. An opaque material fades out as its alpha falls below 1.
  Color color;
  /// Added after lighting, in proportion to its alpha: glow, or the flash of a hit.
  Color emissive = Color::Clear();
  Ref<Texture> texture;
  Vec2 tiling{1, 1};
  /// Texture coordinates a game second, for water and flowing light.
  Vec2 scroll{0, 0};
  Blend blend = Blend::Opaque;
  bool lit = true;
  bool fog = true;
  bool two_sided = false;
  /// Above 0, the pixels whose texture and vertex alpha is below it are left out: leaves, fences and hair that are
  /// cut out of a solid.
  float alpha_cutoff = 0;

  bool IsTransparent() const { return blend != Blend::Opaque || color.a < 1; }
};

}  // namespace tavu
