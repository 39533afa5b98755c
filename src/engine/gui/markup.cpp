/*
 * Turns a definition's XML into a tree of plain elements. An element is copied with its parameters
 * filled in, then takes its styles, and if its tag names a definition it gives way to that
 * definition's body, which is resolved in turn. Only copies change, never the library's XML, and
 * they keep a source for error messages. An attribute on the element itself comes before one from
 * a style, and one at a piece's use before one in its body.
 */
#include "engine/gui/markup.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "engine/assets/xml_file.h"
#include "engine/core/text.h"
#include "engine/gui/library.h"

namespace tavu::gui {
namespace {

constexpr int kDeepestNesting = 32;

using Parameters = std::map<std::string, std::string, std::less<>>;

bool IsDefinition(std::string_view tag) { return tag == "Piece" || tag == "Template"; }

bool IsEdit(const Markup& markup) { return markup.tag == "Set" || markup.tag == "Append" || markup.tag == "Remove"; }

/// Copies an element with its parameters filled in; nothing if its condition leaves it out.
std::optional<Markup> Read(const Source& source, const Parameters& parameters) {
  const auto fill = [&](std::string_view text) {
    return Substitute(text, source, [&](const std::string& name) {
      const auto found = parameters.find(name);
      return found == parameters.end() ? std::nullopt : std::optional(found->second);
    });
  };
  Markup markup{.tag = source.element.name(), .source = source};
  for (const pugi::xml_attribute attribute : source.element.attributes()) {
    const std::string_view name = attribute.name(), authored = attribute.value();
    std::string value = fill(authored);
    if (name == "if" || name == "unless") {
      // An empty value or false drops the element under if and keeps it under unless; any other
      // value does the reverse.
      if ((value.empty() || value == "false") == (name == "if")) return std::nullopt;
    } else if (!value.empty() || authored.empty()) {
      // An attribute that filling made empty is left out, so that a style can still give it; one
      // written empty is kept.
      markup.Set(name, std::move(value));
    }
  }
  if (!source.element.text().empty()) markup.Set("text", fill(Trim(source.element.text().get())));
  if (markup.tag == "Add") return markup;  // Its child elements are fields.
  for (const pugi::xml_node child : ChildElements(source.element)) {
    if (auto read = Read({source.file, child}, parameters)) markup.children.push_back(std::move(*read));
  }
  return markup;
}

/// A definition's one element. A variant is a use of its base, and a file's lone element is its own body.
Markup ReadBody(const Source& definition, const Parameters& parameters) {
  if (!IsDefinition(definition.element.name())) return Read(definition, {}).value_or(Markup{.source = definition});
  Markup body = Read(definition, parameters).value_or(Markup{});
  // The variant's other attributes and its children stay on it, and reach the base as those of any
  // use do. Its own name goes, or it would name the element.
  if (const auto base = body.Take("base")) {
    if (!Library::Get().FindDefinition(*base)) definition.Fail(fmt::format("there is no template '{}'", *base));
    body.tag = *base;
    body.Take("name");
    return body;
  }
  // Counted after conditions, so a definition may hold two elements of which if and unless leave
  // one.
  if (body.children.size() != 1) definition.Fail("a definition holds exactly one element");
  return std::move(body.children.front());
}

/// A style for the tag, else for what the piece of that name is made of, else for any element.
const Source* FindStyle(std::string tag, const std::string& name) {
  const Library& library = Library::Get();
  // For a piece Buy based on Button, itself made of an Image, this tries Buy, Button and Image in
  // turn. The limit ends the walk where definitions lead back to each other.
  for (int depth = 0; depth < kDeepestNesting; ++depth) {
    if (const Source* style = library.FindStyle(tag, name)) return style;
    const Source* piece = library.FindDefinition(tag);
    if (!piece) break;
    const auto children = ChildElements(piece->element);
    tag = piece->Attribute("base");
    if (tag.empty() && !children.empty()) tag = children.front().name();
  }
  return library.FindStyle("", name);
}

void ApplyStyles(Markup& markup) {
  const auto apply = [&](const Source& style) {
    const Markup values = Read(style, {}).value_or(Markup{});
    for (const auto& [name, value] : values.attributes) {
      if (name != "name" && name != "for" && !markup.Find(name)) markup.Set(name, value);
    }
  };
  const auto names = Split(markup.Take("style").value_or(""), ' ', EmptyPieces::Drop);
  // Backwards, as only missing attributes are filled: in style="big red" a width from red stands
  // against one from big, and the tag's default comes last.
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    const Source* style = FindStyle(markup.tag, *name);
    if (!style) markup.source.Fail(fmt::format("there is no style '{}' for <{}>", *name, markup.tag));
    apply(*style);
  }
  if (const Source* style = Library::Get().FindStyle(markup.tag, "")) apply(*style);
}

struct Place {
  Markup* parent;
  std::vector<Markup>::iterator child;
};

std::optional<Place> FindBelow(Markup& parent, const std::function<bool(const Markup&)>& matches) {
  for (auto child = parent.children.begin(); child != parent.children.end(); ++child) {
    // An edit's contents are not in the tree yet, so a name or placeholder inside it doesn't
    // count.
    if (IsEdit(*child)) continue;
    if (matches(*child)) return Place{&parent, child};
    if (const auto place = FindBelow(*child, matches)) return place;
  }
  return std::nullopt;
}

void Append(std::vector<Markup>& to, const std::vector<Markup>& from) { to.insert(to.end(), from.begin(), from.end()); }

// Runs before the body's pieces are expanded, so the placeholder found is the definition's own.
// Without a placeholder the children go at the end; without children the placeholder is still
// removed.
void PlaceChildren(Markup& body, const std::vector<Markup>& children) {
  const auto place = FindBelow(body, [](const Markup& markup) { return markup.tag == "Children"; });
  if (!place) return Append(body.children, children);
  place->parent->children.insert(place->parent->children.erase(place->child), children.begin(), children.end());
}

/// False if the tree has no element of the target's name.
bool ApplyEdit(Markup& root, Markup edit) {
  // Taken from a copy: the caller's edit keeps its target for a second try and for the error.
  const auto target = edit.Take("target");
  if (!target) edit.source.Fail(fmt::format("<{}> needs a target", edit.tag));
  const auto place = FindBelow(root, [&](const Markup& markup) {
    const std::string* name = markup.Find("name");
    return name && *name == *target;
  });
  if (!place) return false;
  if (edit.tag == "Remove") {
    place->parent->children.erase(place->child);
    return true;
  }
  for (auto& [name, value] : edit.attributes) place->child->Set(name, value);
  Append(place->child->children, edit.children);
  return true;
}

// What the definition declares is removed from the use, and the rest is left to override the body.
// With label="OK" declared, a use with label="Buy" and w="80" gives the parameter Buy and leaves
// w.
Parameters TakeParameters(Markup& use, const Source& definition) {
  Parameters parameters;
  if (!IsDefinition(definition.element.name()) || definition.element.attribute("base")) return parameters;
  for (const pugi::xml_attribute parameter : definition.element.attributes()) {
    const std::string name = parameter.name();
    if (name != "name") parameters[name] = use.Take(name).value_or(parameter.value());
  }
  return parameters;
}

void Resolve(Markup& markup, int depth);

void ResolvePiece(Markup& use, const Source& definition, int depth) {
  // Depth counts pieces within pieces, not plain nesting, for which Resolve passes it on
  // unchanged.
  if (depth > kDeepestNesting) use.source.Fail(fmt::format("<{}> contains itself", use.tag));
  Markup body = ReadBody(definition, TakeParameters(use, definition));
  if (!body.Find("name")) body.Set("name", use.tag);
  for (auto& [name, value] : use.attributes) body.Set(name, std::move(value));
  body.source = use.source;

  std::vector<Markup> edits, children;
  for (Markup& child : use.children) {
    (child.tag == "Add" ? body.children : IsEdit(child) ? edits : children).push_back(std::move(child));
  }
  PlaceChildren(body, children);
  // An edit sees the body as it was written, or failing that the insides of the pieces in it.
  std::erase_if(edits, [&](const Markup& edit) { return ApplyEdit(body, edit); });
  Resolve(body, depth + 1);
  for (const Markup& edit : edits) {
    if (!ApplyEdit(body, edit)) edit.source.Fail(fmt::format("<{}> has no '{}'", use.tag, *edit.Find("target")));
  }
  // What these late edits added is not expanded yet. Pieces already replaced have lost their tags,
  // so they are not expanded twice.
  if (!edits.empty()) Resolve(body, depth + 1);
  use = std::move(body);
}

void Resolve(Markup& markup, int depth) {
  if (markup.tag == "Add") return;
  // Styles come first, as they are looked up by the piece's tag, which its body replaces, and they
  // may give values for its parameters.
  ApplyStyles(markup);
  if (const Source* piece = Library::Get().FindDefinition(markup.tag)) return ResolvePiece(markup, *piece, depth);
  for (Markup& child : markup.children) Resolve(child, depth);
}

bool IsNameCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; }

}  // namespace

void Source::Fail(std::string_view message) const { file->Fail(element, message); }

const std::string* Markup::Find(std::string_view name) const {
  for (const auto& [key, value] : attributes) {
    if (key == name) return &value;
  }
  return nullptr;
}

std::optional<std::string> Markup::Take(std::string_view name) {
  const std::string* found = Find(name);
  if (!found) return std::nullopt;
  std::string value = *found;
  std::erase_if(attributes, [&](const auto& attribute) { return attribute.first == name; });
  return value;
}

void Markup::Set(std::string_view name, std::string value) {
  // A size of "80 20" becomes w 80 and h 20, and "64" sets both; in an Add, size stays a field of
  // its own.
  if (name == "size" && tag != "Add") {
    const auto sides = Split(value, ' ', EmptyPieces::Drop);
    if (sides.empty() || sides.size() > 2) source.Fail("size takes a width and a height, or one number for both");
    Set("w", sides.front());
    Set("h", sides.back());
    return;
  }
  Take(name);
  attributes.emplace_back(name, std::move(value));
}

std::string Substitute(std::string_view text, const Source& source,
                       const std::function<std::optional<std::string>(const std::string&)>& lookup) {
  std::string result;
  for (std::size_t dollar; (dollar = text.find('$')) != text.npos;) {
    result += text.substr(0, dollar);
    text.remove_prefix(dollar + 1);
    const bool braced = text.starts_with('{') && text.find('}') != text.npos;
    // A dollar that starts no name stays: $5 and $$5 both give $5.
    if (!braced && (text.empty() || text[0] < 'a' || text[0] > 'z')) {
      result += '$';
      if (text.starts_with('$')) text.remove_prefix(1);
      continue;
    }
    // For ${w}px the text is now {w}px, so end is 2, the name is the one character after the
    // brace, and 3 characters are dropped below. For $w end is 1 and 1 is dropped.
    const std::size_t end = braced ? text.find('}') : std::ranges::find_if_not(text, IsNameCharacter) - text.begin();
    const std::string name(text.substr(braced, end - braced));
    const auto value = lookup(name);
    if (!value) source.Fail(fmt::format("there is no parameter '{}'", name));
    // The value is not scanned again, so a dollar in an argument stays as it is.
    result += *value;
    text.remove_prefix(end + braced);
  }
  return result += text;
}

Markup Expand(const Source& source) {
  // A definition expanded by itself has no use, so its parameters take their defaults and its
  // placeholder for children is removed.
  Markup no_arguments;
  Markup markup = ReadBody(source, TakeParameters(no_arguments, source));
  PlaceChildren(markup, {});
  Resolve(markup, 0);
  return markup;
}

}  // namespace tavu::gui
