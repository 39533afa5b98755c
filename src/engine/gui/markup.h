#pragma once

#include <functional>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavu {
class XmlFile;
}

namespace tavu::gui {

/// An element of one of the library's files, which stay in memory.
struct Source {
  const XmlFile* file = nullptr;
  pugi::xml_node element;

  std::string Attribute(const char* name) const { return element.attribute(name).value(); }
  /// Throws a `ContentError` that names the file and the line.
  [[noreturn]] void Fail(std::string_view message) const;
};

/// An element of a template while styles and pieces are worked into it.
struct Markup {
  std::string tag;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<Markup> children;
  Source source;

  const std::string* Find(std::string_view name) const;
  std::optional<std::string> Take(std::string_view name);
  /// `size` is stored as `w` and `h`, so that either form overrides the other.
  void Set(std::string_view name, std::string value);
};

/// Replaces each `$name` and `${name}`; `$$` is a dollar sign. A name that `lookup` doesn't know is a fault of
/// `source`.
std::string Substitute(std::string_view text, const Source& source,
                       const std::function<std::optional<std::string>(const std::string&)>& lookup);

/// The tree of a definition or of a lone element with every piece, style, parameter and edit resolved.
Markup Expand(const Source& source);

}  // namespace tavu::gui
