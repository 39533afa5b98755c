#include "engine/gui/sprite_source.h"

#include "engine/assets/xml_file.h"
#include "engine/gui/library.h"

namespace tavu::gui {

std::string_view SpriteAttribute(std::string_view name, const char* attribute) {
  for (const SpriteRecipe* recipe = Library::Get().FindSprite(name); recipe;) {
    if (!recipe->source.file) return {};
    const std::string_view value = recipe->source.element.attribute(attribute).value();
    if (!value.empty()) return value;
    const std::string_view like = recipe->source.element.attribute("like").value();
    recipe = like.empty() ? nullptr : Library::Get().FindSprite(like);
  }
  return {};
}

SpriteOrigin OriginOf(std::string_view name) {
  const SpriteRecipe* recipe = Library::Get().FindSprite(name);
  if (!recipe) return {};
  return {.declared = true,
          .lettered = !recipe->glyph.empty() || !recipe->lettering.empty(),
          .sheet = recipe->source.file ? std::string_view(recipe->source.file->File().path) : std::string_view(),
          .picture = !recipe->picture_path.empty()};
}

}  // namespace tavu::gui
