/*
 * Answers how the content declares a sprite by starting at its recipe and moving on through the
 * names in `like` attributes. Both walks stop at a recipe without a source file, and the text they
 * return is viewed in place, not copied.
 */
#include "engine/gui/sprite_source.h"

#include "engine/assets/xml_file.h"
#include "engine/gui/library.h"

namespace tavu::gui {

std::string_view SpriteAttribute(std::string_view name, const char* attribute) {
  for (const SpriteRecipe* recipe = Library::Get().FindSprite(name); recipe;) {
    if (!recipe->source.file) return {};
    const std::string_view value = recipe->source.element.attribute(attribute).value();
    // An attribute that is present but empty counts as missing, so the search goes on to the
    // sprite named by `like`.
    if (!value.empty()) return value;
    const std::string_view like = recipe->source.element.attribute("like").value();
    recipe = like.empty() ? nullptr : Library::Get().FindSprite(like);
  }
  return {};
}

SpriteOrigin OriginOf(std::string_view name) {
  const SpriteRecipe* recipe = Library::Get().FindSprite(name);
  if (!recipe) return {};
  const auto path = [](const SpriteRecipe& each) {
    return each.source.file ? std::string_view(each.source.file->File().path) : std::string_view();
  };
  SpriteOrigin origin{.declared = true,
                      .lettered = !recipe->glyph.empty() || !recipe->lettering.empty(),
                      .sheet = path(*recipe),
                      .picture = !recipe->picture_path.empty()};
  // A sprite made from itself draws nothing, and names no file.
  constexpr int kLongestChain = 16;
  int depth = 0;
  // Looks at the sprite itself and at most 16 links: `depth` is 0 at the first test and 16 at the
  // last one that passes.
  for (const SpriteRecipe* each = recipe; each && each->source.file && depth++ <= kLongestChain;) {
    if (!std::string_view(each->source.element.attribute("file").value()).empty()) {
      origin.drawnIn = path(*each);
      break;
    }
    const std::string_view like = each->source.element.attribute("like").value();
    each = like.empty() ? nullptr : Library::Get().FindSprite(like);
  }
  return origin;
}

}  // namespace tavu::gui
