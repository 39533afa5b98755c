/*
 * Turns named recipes from the library into sprites, drawn on first use and kept from then on.
 * `FindSprite` hands a recipe to `Build`, which merges its settings with those it inherits, draws
 * a bitmap from a file, glyph or lettering, lays it on a frame if there is one, and adds it to the
 * atlas. The library holds three caches: sprites by name, sprites by recipe, and pictures by the
 * settings that shape them, so that differently named sprites can share one picture. Faults in a
 * recipe are reported through its `Source`.
 */
#include "engine/gui/sprite.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <unordered_map>
#include <utility>

#include "engine/assets/xml_file.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/gui/atlas.h"
#include "engine/gui/font.h"
#include "engine/gui/lettering.h"
#include "engine/gui/library.h"
#include "engine/gui/theme.h"
#include "engine/render/texture.h"

namespace tavu::gui {
namespace {

constexpr int kIconSide = 104;
constexpr float kFramedGlyphPart = 0.68f;
// Bounds the recursion through `like` and through `frame`, so that a recipe which leads back to
// itself ends in an error instead of running on.
constexpr int kLongestChain = 16;

using Settings = std::map<std::string, std::string>;

/// A sprite's attributes over those of the one that it is `like`, with its file as a path from the content root.
Settings SettingsOf(const SpriteRecipe& recipe, int depth = 0) {
  Settings settings;
  const Source& source = recipe.source;
  if (const std::string like = source.Attribute("like"); !like.empty()) {
    const SpriteRecipe* model = Library::Get().FindSprite(like);
    if (!model) source.Fail(fmt::format("there is no sprite '{}'", like));
    if (depth > kLongestChain) source.Fail("the sprite is made from itself");
    settings = SettingsOf(*model, depth + 1);
  }
  // Written over the inherited settings, so the sprite's own attributes win.
  for (const pugi::xml_attribute attribute : source.element.attributes())
    settings[attribute.name()] = attribute.value();
  if (const std::string file = source.Attribute("file"); !file.empty()) {
    // Only the sprite's own `file` is resolved here, against the folder of the XML file that names
    // it: `../a.png` in `ui/icons/set.xml` becomes `ui/a.png`. An inherited one was already
    // resolved against its own file's folder.
    settings["file"] = (std::filesystem::path(source.file->File().path).parent_path() / file).lexically_normal();
  }
  if (!recipe.glyph.empty()) settings["glyph"] = recipe.glyph;
  if (!recipe.lettering.empty()) settings["lettering"] = recipe.lettering;
  if (!recipe.picture_path.empty()) {
    settings["file"] = recipe.picture_path;
    // Real art carries its own lettering.
    for (const char* unused : {"glyph", "frame", "tint", "lettering"}) settings.erase(unused);
  }
  return settings;
}

Bitmap DrawFile(const Source& source, const Settings& settings) {
  const std::string& path = settings.at("file");
  const std::optional<AssetFile> file = Assets::Read(path, path);
  if (!file) source.Fail(fmt::format("there is no file '{}'", path));
  // Only an SVG named by an XML file has names to fill in; other pictures are decoded from their
  // bytes as they stand.
  if (!path.ends_with(".svg") || !source.file) return DecodeBitmap(file->bytes, path);
  const auto lookup = [&](const std::string& name) -> std::optional<std::string> {
    const auto own = settings.find(name);
    // A setting may name a library colour or hold the text itself. With `accent="gold"`, `$accent`
    // becomes the library's colour `gold`, or the word `gold` if there is none. A name that is no
    // setting is tried as a colour, and failing that `Substitute` reports it.
    if (const std::string* color = Library::Get().FindColor(own == settings.end() ? name : own->second)) return *color;
    return own == settings.end() ? std::nullopt : std::optional(own->second);
  };
  return DecodeBitmap(Substitute(file->bytes, source, lookup), path);
}

Bitmap DrawGlyph(const Source& source, const std::string& glyph, int side) {
  // Only the first code point of the glyph is drawn.
  Bitmap picture = font::RasterizeEmoji(glyph.empty() ? 0 : DecodeUtf8(glyph).front(), side).picture;
  if (picture.bytes.empty()) source.Fail(fmt::format("the emoji font has no '{}'", glyph));
  return picture;
}

/// Recolours by brightness, so that any glyph can take any hue.
void Tint(Bitmap& picture, Color tint) {
  constexpr float kLift = 1.4f;  // Most glyphs are of middle brightness.
  for (std::size_t i = 0; i < picture.bytes.size(); i += Bitmap::kChannels) {
    std::uint8_t* pixel = &picture.bytes[i];
    // Weighs the channels by how bright they look to the eye. White comes to 255 * 1.4 = 357, so a
    // tint channel of 0.5 gives 178, while one of 1 is held at 255 to fit the byte.
    const float light = (0.3f * pixel[0] + 0.59f * pixel[1] + 0.11f * pixel[2]) * kLift;
    pixel[0] = static_cast<std::uint8_t>(std::min(light * tint.r, 255.0f));
    pixel[1] = static_cast<std::uint8_t>(std::min(light * tint.g, 255.0f));
    pixel[2] = static_cast<std::uint8_t>(std::min(light * tint.b, 255.0f));
  }
}

void BlendOnCenter(Bitmap& back, const Bitmap& front) {
  // Negative when the front is larger than the back, in which case the loops skip what would stick
  // out. A front 100 wide on a back of 60 has a `left` of -20 and draws its columns 20 to 79.
  const int left = (back.width - front.width) / 2, top = (back.height - front.height) / 2;
  for (int y = std::max(0, -top); y < std::min(front.height, back.height - top); ++y) {
    for (int x = std::max(0, -left); x < std::min(front.width, back.width - left); ++x) {
      lettering::BlendPixel(back.Pixel(left + x, top + y), front.Pixel(x, y));
    }
  }
}

/// A title's `size="W H"` in pixels, since words run wider than a glyph's square; else that square of `side`.
std::pair<int, int> TitleSize(const Source& source, const Settings& settings, int side) {
  const auto found = settings.find("size");
  if (found == settings.end()) return {side, side};
  const std::vector<std::string> words = Split(found->second, ' ', EmptyPieces::Drop);
  const std::optional<float> width = words.size() == 2 ? TryParseFloat(words[0]) : std::nullopt;
  const std::optional<float> height = words.size() == 2 ? TryParseFloat(words[1]) : std::nullopt;
  // Both numbers must be present and at least 1, so the rounded size is never zero.
  if (!width || !height || *width < 1 || *height < 1) source.Fail(fmt::format("'{}' is no size", found->second));
  return {RoundToInt(*width), RoundToInt(*height)};
}

/// The glyph, the glyph with its caption beneath, each in a square of `side`, or a title alone.
Bitmap DrawSymbol(const Source& source, Settings& settings, int side) {
  // Tested with `contains` before the lookups by `[]` below, which would add an empty entry for a
  // missing key.
  if (settings.contains("glyph") && settings.contains("size")) source.Fail("only a title takes a size");
  if (!settings.contains("lettering")) return DrawGlyph(source, settings["glyph"], side);
  if (!settings.contains("glyph")) {
    const auto [width, height] = TitleSize(source, settings, side);
    return lettering::DrawTitle(settings["lettering"], width, height);
  }
  const int glyph_side = lettering::CaptionedGlyphSide(settings["lettering"], side);
  return lettering::DrawCaptioned(DrawGlyph(source, settings["glyph"], glyph_side), settings["lettering"], side);
}

Bitmap Draw(const SpriteRecipe& recipe, Settings settings, int depth = 0) {
  const Source& source = recipe.source;
  Bitmap frame;
  if (!settings["frame"].empty()) {
    const SpriteRecipe* frame_recipe = Library::Get().FindSprite(settings["frame"]);
    if (!frame_recipe || depth > kLongestChain) source.Fail(fmt::format("'{}' can't be a frame", settings["frame"]));
    // The frame is drawn as a full sprite of its own, with its own tint and perhaps a frame in
    // turn.
    frame = Draw(*frame_recipe, SettingsOf(*frame_recipe), depth + 1);
  }
  // A glyph is drawn at its final size to fit the frame: one of 128 by 96 gives 96 * 0.68, rounded
  // to 65. Pictures from files ignore this and keep their own size.
  const int side = frame.bytes.empty() ? kIconSide : RoundToInt(std::min(frame.width, frame.height) * kFramedGlyphPart);
  const bool drawn = settings.contains("glyph") || settings.contains("lettering");
  if (!drawn && !settings.contains("file")) source.Fail("a sprite needs a file or a glyph");
  // A glyph or lettering takes precedence over a file, so a sprite can inherit a `file` and still
  // be drawn as a symbol.
  Bitmap picture = drawn ? DrawSymbol(source, settings, side) : DrawFile(source, settings);
  if (!settings["tint"].empty()) {
    const std::optional<Color> tint = FindColor(settings["tint"]);
    if (!tint) source.Fail(fmt::format("'{}' is no colour", settings["tint"]));
    // Done before the picture is laid on its frame, so the frame keeps its colours.
    Tint(picture, *tint);
  }
  if (frame.bytes.empty()) return picture;
  BlendOnCenter(frame, picture);
  return frame;
}

/// What a picture is drawn from: all of its settings but the names and the border, which leave its pixels as they are,
/// and whether its file is a bare picture, which is drawn as it is.
std::string PictureKey(const SpriteRecipe& recipe, Settings settings) {
  for (const char* unused : {"name", "like", "border"}) settings.erase(unused);
  // The same SVG can come out differently by the two routes, as only one with an XML file behind
  // it has its colours filled in. The prefix keeps the two apart.
  std::string key = recipe.source.file ? "" : "bare";
  // The zero characters mark where a name or value ends; without them `ab` with `c` and `a` with
  // `bc` would run together. The map is sorted, so equal settings give equal keys in whatever
  // order they were written.
  for (const auto& [name, value] : settings) (((key += '\0') += name) += '\0') += value;
  return key;
}

Ref<Sprite> Build(const SpriteRecipe& recipe) {
  Settings settings = SettingsOf(recipe);
  // Sprites that differ only by name, such as the item frames named after each quality, share one picture.
  auto& drawn = Library::Get().drawn_pictures;
  std::string key = PictureKey(recipe, settings);
  auto picture = drawn.find(key);
  if (picture == drawn.end()) {
    picture = drawn.emplace(std::move(key), MakeRef<Sprite>(atlas::Add(Draw(recipe, settings)))).first;
  }
  // A copy, since the name and border set below belong to this sprite alone while the cached one
  // is shared.
  const auto sprite = MakeRef<Sprite>(*picture->second);
  sprite->name = recipe.name;
  if (const std::string& border = settings["border"]; !border.empty()) {
    const std::optional<Edges> edges = ParseEdges(border);
    if (!edges) recipe.source.Fail(fmt::format("'{}' is no border", border));
    sprite->border = *edges;
  }
  return sprite;
}

}  // namespace

std::optional<Edges> ParseEdges(std::string_view text) {
  std::vector<float> numbers;
  for (const std::string& word : Split(text, ' ', EmptyPieces::Drop)) {
    const std::optional<float> number = TryParseFloat(word);
    if (!number) return std::nullopt;
    numbers.push_back(*number);
  }
  const std::size_t count = numbers.size();
  if (count != 1 && count != 2 && count != 4) return std::nullopt;
  // The remainder repeats short lists: `4 8` gives top 4, right 8, bottom 4 and left 8, and a
  // single number serves all four sides.
  return Edges{numbers[0], numbers[1 % count], numbers[2 % count], numbers[3 % count]};
}

Ref<Sprite> FindSprite(std::string_view name) {
  Library& library = Library::Get();
  // A name's recipe and its built sprite never change while the library lasts.
  if (const auto known = library.sprites_by_name.find(name); known != library.sprites_by_name.end()) {
    return known->second;
  }
  const SpriteRecipe* recipe = library.FindSprite(name);
  if (!recipe) return nullptr;
  // The entry exists before the sprite is built, so a recipe that fails leaves a null behind.
  // Later calls return that null instead of drawing, and failing, again.
  const auto [entry, added] = library.built_sprites.try_emplace(recipe);
  if (added) Guarded("drawing a sprite", [&] { entry->second = Build(*recipe); });
  // Only sprites that were built enter the map by name; a failed one is found through its recipe
  // each time.
  if (entry->second) library.sprites_by_name.emplace(name, entry->second);
  return entry->second;
}

bool HasSprite(std::string_view name) { return Library::Get().FindSprite(name) != nullptr; }

std::vector<Ref<Sprite>> SpritesOfSheet(std::string_view sheet) {
  std::vector<Ref<Sprite>> sprites;
  for (const SpriteRecipe* recipe : Library::Get().Sprites()) {
    // An empty name matches nothing, or it would gather the sprites that belong to no sheet.
    if (sheet.empty() || !EqualsIgnoreCase(recipe->sheet, sheet)) continue;
    // Draws those not yet built, and leaves out the ones that can't be.
    if (Ref<Sprite> sprite = FindSprite(recipe->name)) sprites.push_back(sprite);
  }
  return sprites;
}

std::vector<std::string> SpriteNames() {
  std::vector<std::string> names;
  // Reads the recipes alone, so listing the names draws nothing.
  for (const SpriteRecipe* recipe : Library::Get().Sprites()) names.push_back(recipe->name);
  return names;
}

Ref<Sprite> MakeSprite(Ref<Texture> texture) {
  if (!texture) return nullptr;
  // Covers the whole texture and bypasses the caches and the atlas, so each call makes a new
  // sprite.
  return MakeRef<Sprite>(
      Sprite{.name = texture->name, .texture = texture, .size = Vec2(texture->Width(), texture->Height())});
}

}  // namespace tavu::gui
