#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/assets.h"

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace tavu {

class ObjectRef;
struct LoadOptions;

/// Leaves out text between the elements.
std::vector<pugi::xml_node> ChildElements(pugi::xml_node parent);

/// A parsed XML asset. Its failures are `ContentError`s that name the file and the line.
class XmlFile {
 public:
  explicit XmlFile(AssetFile file);
  ~XmlFile();

  const AssetFile& File() const { return file_; }
  pugi::xml_node Root() const;

  /// "path:line".
  std::string Where(pugi::xml_node node) const;
  [[noreturn]] void Fail(pugi::xml_node node, std::string_view message) const;

  /// Sets a reflected object from an element, then calls its `OnAfterLoad`. Attributes, but for those in `skip`, are
  /// fields. So are child elements: a struct or a node (whose `type` attribute names its class), a text, or a list
  /// with one element for each item (named after its class, if it is a node).
  void ReadFields(ObjectRef object, pugi::xml_node element, const LoadOptions& options,
                  std::initializer_list<std::string_view> skip = {}) const;

 private:
  std::string Where(std::ptrdiff_t offset) const;

  AssetFile file_;
  std::unique_ptr<pugi::xml_document> document_;
};

}  // namespace tavu
