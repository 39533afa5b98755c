#pragma once

#include <string_view>

namespace tavu::gui {

/// The attribute of the sprite's declaration in the content, or of the one it is drawn like; empty if neither has it.
/// It is read where the library keeps its files, so it lasts as long as the library: the screen is read at each frame.
std::string_view SpriteAttribute(std::string_view name, const char* attribute);

/// What the content's declaration of a sprite draws it from.
struct SpriteOrigin {
  bool declared = false;
  /// A glyph or a lettering.
  bool lettered = false;
  /// The content file it is cut from, if any: the library keeps its files for as long as it lives.
  std::string_view sheet;
  /// A picture file of its own.
  bool picture = false;
  /// The library that names the file it is drawn from, in its own declaration or in that of the sprite it is drawn
  /// like: empty where none names one.
  std::string_view drawnIn;
};

SpriteOrigin OriginOf(std::string_view name);

}  // namespace tavu::gui
