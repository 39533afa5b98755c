#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tavu {
class Texture;
}

namespace tavu::gui {

/// Distances inwards from the four sides.
struct Edges {
  float top = 0, right = 0, bottom = 0, left = 0;

  bool operator==(const Edges&) const = default;
};

/// Reads "all", "vertical horizontal" or "top right bottom left".
std::optional<Edges> ParseEdges(std::string_view text);

/// A part of a texture that an image shows.
struct Sprite {
  std::string name;
  Ref<Texture> texture;
  /// The texture coordinates of its lower left (`min`) and upper right (`max`) corners.
  Rect uv{{0, 1}, {1, 0}};
  /// Its natural size, and the rim that keeps its size when the rest is stretched, in UI units.
  Vec2 size{0, 0};
  Edges border;
};

/// A sprite of the content by case-insensitive name, or null. It is drawn into the shared atlas on first use.
Ref<Sprite> FindSprite(std::string_view name);
bool HasSprite(std::string_view name);
/// The sprites of one sheet in the order declared; none for an unknown sheet.
std::vector<Ref<Sprite>> SpritesOfSheet(std::string_view sheet);
std::vector<std::string> SpriteNames();

/// A whole texture as a sprite, such as a downloaded picture.
Ref<Sprite> MakeSprite(Ref<Texture> texture);

}  // namespace tavu::gui
