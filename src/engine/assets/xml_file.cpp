/*
 * Fills reflected objects from a parsed XML asset and reports errors by file and line.
 * `ReadFields` sets an object's attributes and then hands its child elements to `ReadValue`, which
 * chooses by the element's content and the field's type. That leads back to `ReadFields` for
 * nested objects, or through `ReadList` for lists, so the recursion follows the nesting of the
 * document. A `ReflectError` on the way becomes a `ContentError` placed at the element being read.
 */
#include "engine/assets/xml_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <pugixml.hpp>

#include "engine/core/reflect.h"
#include "engine/core/text.h"

namespace tavu {
namespace {

void ReadValue(const XmlFile& xml, ValueRef value, pugi::xml_node element, std::string_view node_type,
               const LoadOptions& options);

void ReadList(const XmlFile& xml, ValueRef list, pugi::xml_node element, const LoadOptions& options) {
  const std::vector<pugi::xml_node> items = ChildElements(element);
  // Sized first, so that the addresses handed to `on_link` stay good.
  list.type->resize(list.address, 0);
  // The file's items replace those that the list held before, rather than adding to them.
  list.type->resize(list.address, items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    // An item's element name is its class. For a field the element name is the field's, so
    // `ReadFields` passes the `type` attribute instead.
    ReadValue(xml, {list.type->element, list.type->at(list.address, i)}, items[i], items[i].name(), options);
  }
}

void ReadValue(const XmlFile& xml, ValueRef value, pugi::xml_node element, std::string_view node_type,
               const LoadOptions& options) {
  try {
    // Text is tested first and decides whatever the field's type. Pugixml's default parsing drops
    // text that is only white space, so indentation around child elements doesn't count.
    if (!element.text().empty()) {
      SetFromText(value, Trim(element.text().get()), options);
    } else if (value.type->at) {
      ReadList(xml, value, element, options);
    } else if (value.type->kind == ValueKind::Struct) {
      xml.ReadFields(OpenObject(value), element, options);
    } else if (value.type->set_node) {
      // For `<part type="Lamp">` the attribute has named the class and must not be set as a field.
      // For a list item `<Lamp>` the names agree, and the empty skip entry matches no attribute.
      const bool named_by_attribute = node_type != element.name();
      xml.ReadFields(OpenObject(value, node_type), element, options, {named_by_attribute ? "type" : ""});
    } else if (element.first_attribute() || element.first_child()) {
      xml.Fail(element, fmt::format("<{}> takes only text", element.name()));
    } else {
      // An element with no content at all stands for the empty text.
      SetFromText(value, "", options);
    }
  } catch (const ReflectError& error) {
    xml.Fail(element, error.what());
  }
}

}  // namespace

std::vector<pugi::xml_node> ChildElements(pugi::xml_node parent) {
  std::vector<pugi::xml_node> elements;
  for (const pugi::xml_node child : parent.children()) {
    if (child.type() == pugi::node_element) elements.push_back(child);
  }
  return elements;
}

XmlFile::XmlFile(AssetFile file) : file_(std::move(file)), document_(std::make_unique<pugi::xml_document>()) {
  // `load_buffer` parses a copy of its own, so `file_.bytes` stays as it was for `Where` to count
  // lines in.
  const pugi::xml_parse_result result = document_->load_buffer(file_.bytes.data(), file_.bytes.size());
  if (!result) throw ContentError(fmt::format("{}: {}", Where(result.offset), result.description()));
}

// Defined here because the header only declares `xml_document`, and `unique_ptr` needs the full
// type to delete it.
XmlFile::~XmlFile() = default;

pugi::xml_node XmlFile::Root() const { return document_->document_element(); }

std::string XmlFile::Where(pugi::xml_node node) const { return Where(node.offset_debug()); }

std::string XmlFile::Where(std::ptrdiff_t offset) const {
  const std::string_view before = std::string_view(file_.bytes).substr(0, std::max<std::ptrdiff_t>(offset, 0));
  return fmt::format("{}:{}", file_.path, 1 + std::ranges::count(before, '\n'));
}

void XmlFile::Fail(pugi::xml_node node, std::string_view message) const {
  throw ContentError(fmt::format("{}: {}", Where(node), message));
}

void XmlFile::ReadFields(ObjectRef object, pugi::xml_node element, const LoadOptions& options,
                         std::initializer_list<std::string_view> skip) const {
  const auto is_skipped = [&](std::string_view name) { return std::ranges::find(skip, name) != skip.end(); };
  try {
    // Attributes are set before the child elements, so a text child that names the same field has
    // the last word.
    for (const pugi::xml_attribute attribute : element.attributes()) {
      if (!is_skipped(attribute.name())) SetField(object, attribute.name(), attribute.value(), options);
    }
    for (const pugi::xml_node child : ChildElements(element)) {
      const ValueRef field = object.Field(child.name());
      if (!field) Fail(child, fmt::format("{} has no field '{}'", object.Type().Name(), child.name()));
      ReadValue(*this, field, child, child.attribute("type").value(), options);
    }
    // Nested objects have been read by now, so their own `OnAfterLoad` comes before that of the
    // object that holds them.
    if (Reflected* root = object.AsReflected()) root->OnAfterLoad();
  } catch (const ReflectError& error) {
    Fail(element, error.what());
  }
}

}  // namespace tavu
