/*
 * Turns the library's template definitions, or XML given as text, into object trees on the UI
 * layer: the source is expanded first, then `BuildObjects` makes the objects. Named templates are
 * kept in the library's `built_templates` after the first request, while inline ones are built
 * anew at each call. The only state held here is a flag that tells whether definitions were added
 * to the library.
 */
#include "engine/gui/template.h"

#include <unordered_map>

#include "engine/core/log.h"
#include "engine/gui/library.h"
#include "engine/gui/template_builder.h"
#include "engine/scene/layers.h"
#include "engine/scene/prefab.h"

namespace tavu::gui {
namespace {

void Build(const Source& source, SceneObject& root) {
  root.SetLayer(Layers::kUI);
  BuildObjects(Expand(source), root);
}

AssetFile InlineFile(std::string_view xml, std::string_view name) {
  return {std::string(name), std::string(name), std::string(xml)};
}

}  // namespace

Ref<Prefab> FindTemplatePrefab(std::string_view name) {
  Library& library = Library::Get();
  const Library::Template* found = library.FindTemplate(name);
  if (!found) return nullptr;
  // Entered before it is built, so that templates may refer to each other.
  const auto [entry, added] = library.built_templates.try_emplace(&found->source);
  Ref<Prefab>& prefab = entry->second;
  if (added) {
    prefab = MakeRef<Prefab>(found->name);
    // A failed build leaves a null entry, so later calls return null without trying again.
    if (!Guarded("building a template", [&] { Build(found->source, *prefab->Root()); })) prefab = nullptr;
  }
  return prefab;
}

Handle<SceneObject> FindTemplate(std::string_view name) {
  const Ref<Prefab> prefab = FindTemplatePrefab(name);
  return prefab ? prefab->Root() : nullptr;
}

bool HasTemplate(std::string_view name) { return Library::Get().FindTemplate(name) != nullptr; }

std::vector<std::string> TemplateNames() { return Library::Get().TemplateNames(); }

Handle<SceneObject> BuildTemplate(std::string_view xml, std::string_view file_name) {
  const Handle<SceneObject> root = SceneObject::CreateTemplate(std::string(file_name));
  Build(Library::Get().Parse(InlineFile(xml, file_name)), *root);
  return root;
}

namespace {

bool has_additions = false;

}  // namespace

void AddLibrary(std::string_view xml, std::string_view file_name) {
  // Set before the text is read, so it stays true even when `Add` throws.
  has_additions = true;
  Library::Get().Add(InlineFile(xml, file_name));
}

void ReloadLibrary() {
  has_additions = false;
  Library::Reload();
}

bool LibraryHasAdditions() { return has_additions; }

}  // namespace tavu::gui
