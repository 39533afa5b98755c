#pragma once

#include <string>
#include <string_view>

namespace tavu::gui {

struct Sprite;

/// The attribute of the sprite's declaration in the content, or of the one it is drawn like; empty if neither has it.
std::string SpriteAttribute(std::string_view name, const char* attribute);

/// Drawn from a glyph, a lettering, a picture file or an icon sheet, as opposed to a frame or a shape of the theme:
/// an icon, or the picture of a thing such as a creature's portrait. A sprite the content doesn't declare is a
/// downloaded picture.
bool IsIcon(const Sprite& sprite);

}  // namespace tavu::gui
