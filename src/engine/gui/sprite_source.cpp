#include "engine/gui/sprite_source.h"

#include "engine/assets/xml_file.h"
#include "engine/gui/library.h"
#include "engine/gui/sprite.h"

namespace tavu::gui {

std::string SpriteAttribute(std::string_view name, const char* attribute) {
  for (const SpriteRecipe* recipe = Library::Get().FindSprite(name); recipe;) {
    if (!recipe->source.file) return {};
    if (std::string value = recipe->source.Attribute(attribute); !value.empty()) return value;
    const std::string like = recipe->source.Attribute("like");
    recipe = like.empty() ? nullptr : Library::Get().FindSprite(like);
  }
  return {};
}

bool IsIcon(const Sprite& sprite) {
  const SpriteRecipe* recipe = Library::Get().FindSprite(sprite.name);
  if (!recipe) return true;
  return !recipe->glyph.empty() || !recipe->lettering.empty() ||
         (recipe->source.file && recipe->source.file->File().path.starts_with("ui/icons/")) ||
         (!recipe->picture_path.empty() && sprite.border == Edges{}) || !SpriteAttribute(sprite.name, "path").empty();
}

}  // namespace tavu::gui
