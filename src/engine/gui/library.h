#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/gui/markup.h"

namespace tavu {
class Prefab;
}

namespace tavu::gui {

struct Sprite;

/// How a sprite is made: from a declaration, from a glyph or lettering of an `<Icons>` list, or from a picture file
/// alone.
struct SpriteRecipe {
  std::string name;
  std::string sheet;
  Source source;
  std::string glyph;
  std::string picture_path;
  /// Words drawn in the picture: a caption beneath the glyph, or a title alone when there is no glyph.
  std::string lettering;
};

/// All that the files under content/ui define, indexed by name. Templates and sprites are built elsewhere, on demand.
class Library {
 public:
  struct Template {
    std::string name;
    Source source;
  };

  /// Reads the content on first use; a faulty file is logged and the others still count.
  static Library& Get();
  /// Drops it with what was built from it; the next use reads the content again.
  static void Reload();
  /// Moves whenever what the library holds may change, so that what is worked out from it can be kept until then.
  static std::uint64_t Edition();

  Library();
  ~Library();

  /// Keeps the file in memory and gives its root element.
  Source Parse(AssetFile file);
  /// Takes in a `<Library>`, or a lone element as the template named after its file.
  void Add(AssetFile file);

  /// A piece or a template, by exact name.
  const Source* FindDefinition(const std::string& name) const;
  const Template* FindTemplate(std::string_view name) const;
  const std::vector<std::string>& TemplateNames() const { return template_names_; }
  /// An empty tag asks for the style of any element, an empty name for the tag's default.
  const Source* FindStyle(const std::string& tag, const std::string& name) const;
  const SpriteRecipe* FindSprite(std::string_view name) const;
  const std::vector<const SpriteRecipe*>& Sprites() const { return sprite_order_; }
  /// The colour's text, or null.
  const std::string* FindColor(const std::string& name) const;

  // Built on first use from the entries above, so they go with them.
  std::unordered_map<const Source*, Ref<Prefab>> built_templates;
  std::unordered_map<const SpriteRecipe*, Ref<Sprite>> built_sprites;
  /// Those of `built_sprites` by the names they were asked for, as asked: a cell asks for its sprites at each fill.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, Ref<Sprite>, NameHash, std::equal_to<>> sprites_by_name;
  /// The atlas's pictures by what they are drawn from, whatever sprite first asked for one.
  std::unordered_map<std::string, Ref<Sprite>> drawn_pictures;

 private:
  void AddEntry(const Source& entry, const std::string& sheet);
  void AddDefinition(const std::string& name, const Source& source, bool is_template);
  void AddSprite(SpriteRecipe recipe);
  void AddIcons(const Source& list, const std::string& sheet);

  std::vector<std::unique_ptr<XmlFile>> files_;
  std::unordered_map<std::string, Source> definitions_;
  std::unordered_map<std::string, Template> templates_;
  std::vector<std::string> template_names_;
  std::unordered_map<std::string, Source> styles_;
  std::unordered_map<std::string, SpriteRecipe, NameHash, std::equal_to<>> sprites_;
  std::vector<const SpriteRecipe*> sprite_order_;
  std::unordered_map<std::string, std::string> colors_;
};

}  // namespace tavu::gui
