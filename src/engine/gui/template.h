#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace tavu {
class Prefab;
}

/// Interface templates: the XML under content/ui, described in docs/templates.md.
namespace tavu::gui {

/// The template of that case-insensitive name, built on first use; pass it to `Instantiate`. Empty if there is none,
/// and also, with an error log, if it is faulty. `LoadTemplate` and `Assets::Load<Prefab>` find these too.
Handle<SceneObject> FindTemplate(std::string_view name);
Ref<Prefab> FindTemplatePrefab(std::string_view name);
bool HasTemplate(std::string_view name);
std::vector<std::string> TemplateNames();

/// Builds a template from the text of one element, with the content's pieces and styles. Throws `ContentError`.
Handle<SceneObject> BuildTemplate(std::string_view xml, std::string_view file_name = "inline");
/// Adds the definitions of a `<Library>` to those of the content. Throws `ContentError`.
void AddLibrary(std::string_view xml, std::string_view file_name = "inline");
/// Forgets the definitions, what was added and what was built from them: the content is read again on next use.
void ReloadLibrary();
/// Whether `AddLibrary` has been called since the content was last read.
bool LibraryHasAdditions();

/// One object of a template under construction, as an extension sees it.
class TemplateElement {
 public:
  virtual Handle<SceneObject> Object() const = 0;
  /// Null for the template's root.
  virtual TemplateElement* Parent() const = 0;
  /// Removes an attribute and gives its text. One that nobody takes must name a field of a component on the object.
  virtual std::optional<std::string> Take(std::string_view attribute) = 0;
  /// The nearest object of that name: among its descendants, else among its parent's, and so on up. Fails if none.
  virtual Handle<SceneObject> Find(std::string_view name) const = 0;
  /// Throws a `ContentError` that names this element's file and line.
  [[noreturn]] virtual void Fail(std::string_view message) const = 0;

  TemplateElement& Root() { return Parent() ? Parent()->Root() : *this; }
  /// These fail on text that is not of the type.
  int ToInt(std::string_view text) const;
  float ToFloat(std::string_view text) const;
  bool ToBool(std::string_view text) const;

 protected:
  ~TemplateElement() = default;
};

// Extensions run once all of a template's objects and `<Add>`ed components exist and before it is laid out: parents
// before children; on each element its tag's handler, then those of its attributes in the order of registering.

/// Makes `<tag>` an element. It is a plain box, with all the common attributes, until the handler adds to it.
void RegisterTemplateElement(std::string tag, std::function<void(TemplateElement&)> handler);
/// Gives a meaning to an attribute on any element.
void RegisterTemplateAttribute(std::string name, std::function<void(TemplateElement&, const std::string&)> handler);

}  // namespace tavu::gui
