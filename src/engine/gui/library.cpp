/*
 * Indexes the interface's content by name. The constructor sorts the entries of the XML files
 * under ui/ into maps by tag, then adds the picture files, which attach to sprites already
 * declared. The maps hold sources that point into the parsed files, and the sprite order points
 * into the sprite map, so all of these live and die with the one library that Get builds and
 * Reload drops. Lookups give null for a name that isn't there.
 */
#include "engine/gui/library.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "engine/assets/xml_file.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/gui/sprite.h"
#include "engine/scene/prefab.h"

namespace tavu::gui {
namespace {

template <class Map, class Key>
const typename Map::mapped_type* Lookup(const Map& map, const Key& key) {
  const auto found = map.find(key);
  return found == map.end() ? nullptr : &found->second;
}

[[noreturn]] void FailAsDuplicate(const Source& source, std::string_view name, const Source& first) {
  source.Fail(fmt::format("'{}' is already defined at {}", name, first.file->Where(first.element)));
}

void Define(std::unordered_map<std::string, Source>& map, const std::string& name, const Source& source) {
  const auto [entry, added] = map.emplace(name, source);
  if (!added) FailAsDuplicate(source, name, entry->second);
}

/// A word of an `<Icons>` list: a name, a glyph, or lettering in double quotes, which may hold spaces.
struct IconWord {
  std::string text;
  bool quoted = false;
  /// Where it starts in the list's text, which is shorter than the file's where references or line ends were read.
  std::size_t offset = 0;
};

/// Names the line of the word itself, as a list runs over several lines: the text's own line breaks are counted, as
/// the text's offsets drift from the file's.
[[noreturn]] void FailAt(const Source& list, std::size_t offset, std::string_view message) {
  // An offset that isn't known is negative and counts as 0. With 10 line breaks before the list's
  // text and 2 more before the word, the line is 1 + 10 + 2 = 13.
  const pugi::xml_node data = list.element.text().data();
  const AssetFile& file = list.file->File();
  const std::string_view before =
      std::string_view(file.bytes).substr(0, std::max<std::ptrdiff_t>(data.offset_debug(), 0));
  const std::string_view within = std::string_view(data.value()).substr(0, offset);
  const auto line = 1 + std::ranges::count(before, '\n') + std::ranges::count(within, '\n');
  throw ContentError(fmt::format("{}:{}: {}", file.path, line, message));
}

// The list coin gold "Coins" gives three words, at offsets 0, 5 and 10; the last is quoted, with
// the offset of its opening quote and the text without quotes.
std::vector<IconWord> ReadIconWords(const Source& list) {
  const pugi::xml_node data = list.element.text().data();
  const std::string_view text = data.value();
  std::vector<IconWord> words;
  for (std::size_t i = 0; i < text.size();) {
    if (kWhitespace.find(text[i]) != std::string_view::npos) {
      ++i;
    } else if (text[i] == '"') {
      const std::size_t end = text.find('"', i + 1);
      if (end == std::string_view::npos) FailAt(list, i, "the lettering's quote is never closed");
      words.push_back({std::string(text.substr(i + 1, end - i - 1)), true, i});
      i = end + 1;
    } else {
      // A bare word also ends at a quote, so a caption needs no space before it. In the text's
      // last word both searches may give npos, which is cut to the text's size below.
      const std::size_t end = std::min(text.find_first_of(kWhitespace, i), text.find('"', i));
      words.push_back({std::string(text.substr(i, end - i)), false, i});
      i = std::min(end, text.size());
    }
  }
  return words;
}

std::string NameOf(const Source& source) {
  std::string name = source.Attribute("name");
  if (name.empty()) source.Fail(fmt::format("<{}> needs a name", source.element.name()));
  return name;
}

}  // namespace

namespace {

std::unique_ptr<Library>& TheLibrary() {
  static std::unique_ptr<Library> library;
  return library;
}

// Kept outside the library so that it goes on rising across a reload, and no number that a cache
// has kept comes round again.
std::uint64_t edition = 0;

}  // namespace

// The pointer is set only once the constructor has returned, so nothing that runs while the
// content is read may call this: it would find no library and start another.
Library& Library::Get() {
  std::unique_ptr<Library>& library = TheLibrary();
  if (!library) library = std::make_unique<Library>();
  return *library;
}

// Ends every reference and pointer taken from the old library. Reading the files again moves the
// edition further, so one noted before the next Get may be out of date after it.
void Library::Reload() {
  TheLibrary().reset();
  ++edition;
}

std::uint64_t Library::Edition() { return edition; }

Library::Library() {
  for (const std::string& path : Assets::List("ui/*.xml")) {
    // A file that fails keeps the entries added before the fault, as nothing takes them back.
    Guarded("reading the interface's content", [&] { Add(Assets::Read(path, path).value()); });
  }
  // After the XML, so that a picture finds the sprite declared for it. A path ending in
  // icons/coin.png gives the sprite coin on the sheet icons.
  for (const std::string& path : Assets::List("art/sprites/*")) {
    const std::filesystem::path file = path;
    AddSprite({.name = file.stem(), .sheet = file.parent_path().filename(), .picture_path = path});
  }
}

Library::~Library() = default;

Source Library::Parse(AssetFile file) {
  // Sources keep the raw address of the parsed file, so each file has its own allocation, which
  // stays put as the list grows.
  const XmlFile& parsed = *files_.emplace_back(std::make_unique<XmlFile>(std::move(file)));
  return {&parsed, parsed.Root()};
}

void Library::Add(AssetFile file) {
  ++edition;
  const Source root = Parse(std::move(file));
  if (root.element.name() != std::string_view("Library")) return AddDefinition(root.file->File().name, root, true);
  for (const pugi::xml_node entry : ChildElements(root.element)) AddEntry({root.file, entry}, "");
}

const Source* Library::FindDefinition(const std::string& name) const { return Lookup(definitions_, name); }

const Library::Template* Library::FindTemplate(std::string_view name) const {
  return Lookup(templates_, ToLower(name));
}

const Source* Library::FindStyle(const std::string& tag, const std::string& name) const {
  return Lookup(styles_, tag + "." + name);
}

const SpriteRecipe* Library::FindSprite(std::string_view name) const {
  // Sprites are looked up at every frame: a name is lower-cased on the stack unless it is too long for it.
  const auto capital = [](char c) { return c >= 'A' && c <= 'Z'; };
  if (std::ranges::none_of(name, capital)) return Lookup(sprites_, name);
  std::array<char, 128> lower;
  if (name.size() > lower.size()) return Lookup(sprites_, ToLower(name));
  // Must lower the same letters as ToLower, which made the keys.
  for (std::size_t i = 0; i < name.size(); ++i)
    lower[i] = capital(name[i]) ? static_cast<char>(name[i] + 'a' - 'A') : name[i];
  return Lookup(sprites_, std::string_view(lower.data(), name.size()));
}

const std::string* Library::FindColor(const std::string& name) const { return Lookup(colors_, name); }

void Library::AddEntry(const Source& entry, const std::string& sheet) {
  const std::string_view tag = entry.element.name();
  if (tag == "Piece" || tag == "Template") {
    AddDefinition(NameOf(entry), entry, tag == "Template");
  } else if (tag == "Style") {
    Define(styles_, entry.Attribute("for") + "." + entry.Attribute("name"), entry);
  } else if (tag == "Sprite") {
    AddSprite({NameOf(entry), sheet, entry});
  } else if (tag == "Icons") {
    AddIcons(entry, sheet);
  } else if (tag == "Sheet") {
    for (const pugi::xml_node child : ChildElements(entry.element)) AddEntry({entry.file, child}, NameOf(entry));
  } else if (tag == "Colors") {
    for (const pugi::xml_attribute color : entry.element.attributes()) colors_[color.name()] = color.value();
  } else {
    entry.Fail(fmt::format("<{}> has no place in a library", tag));
  }
}

// Definitions are told apart by exact name but templates without regard to case, so Shop and shop
// can both be pieces but not both templates.
void Library::AddDefinition(const std::string& name, const Source& source, bool is_template) {
  Define(definitions_, name, source);
  if (!is_template) return;
  const auto [entry, added] = templates_.emplace(ToLower(name), Template{name, source});
  if (!added) FailAsDuplicate(source, name, entry->second.source);
  template_names_.push_back(name);
}

void Library::AddSprite(SpriteRecipe recipe) {
  const auto [entry, added] = sprites_.emplace(ToLower(recipe.name), recipe);
  if (added) {
    // Points at the map's own element, which an unordered_map never moves, so a picture path
    // filled in later shows here too.
    sprite_order_.push_back(&entry->second);
  } else if (!recipe.picture_path.empty()) {
    // Real art takes the place of a declared sprite, whose border still holds.
    entry->second.picture_path = recipe.picture_path;
  } else if (entry->second.source.file) {
    FailAsDuplicate(recipe.source, recipe.name, entry->second.source);
  }
}

// Each sprite is `name glyph`, `name glyph "Caption"` or `name "Title"`.
void Library::AddIcons(const Source& list, const std::string& sheet) {
  const std::vector<IconWord> words = ReadIconWords(list);
  // In coin gold "Coins" win "Victory", coin takes the glyph gold and the caption Coins, while win
  // meets a quoted word at once and has a title but no glyph. A bare word after a glyph starts the
  // next sprite.
  for (std::size_t i = 0; i < words.size();) {
    const IconWord& name = words[i++];
    if (name.quoted) FailAt(list, name.offset, fmt::format("\"{}\" follows no sprite's name", name.text));
    if (i == words.size()) FailAt(list, name.offset, fmt::format("'{}' needs a glyph or a quoted title", name.text));
    SpriteRecipe recipe{name.text, sheet, list};
    if (!words[i].quoted) recipe.glyph = words[i++].text;
    if (i < words.size() && words[i].quoted) {
      if (Trim(words[i].text).empty()) {
        FailAt(list, words[i].offset, fmt::format("'{}' has empty lettering", name.text));
      }
      recipe.lettering = words[i++].text;
    }
    AddSprite(std::move(recipe));
  }
}

}  // namespace tavu::gui
