#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace tavu {

/// The asset that owns a template; docs/scenes.md has the XML format. Any other format becomes a prefab through
/// `Assets::RegisterLoader<Prefab>`, with a loader that makes one and builds its tree under `Root()`.
class Prefab {
 public:
  /// Handles to templates are kept all over, and must stay good.
  static constexpr bool kNeverUnloaded = true;

  /// Makes an empty template of that name.
  explicit Prefab(std::string name);
  Prefab(const Prefab&) = delete;
  Prefab& operator=(const Prefab&) = delete;
  ~Prefab();

  Handle<SceneObject> Root() const { return root_; }
  const std::string& Name() const { return root_->Name(); }

 private:
  Handle<SceneObject> root_;
};

/// The root of the built-in prefab of that name, for `Instantiate`; empty if there is none.
Handle<SceneObject> LoadTemplate(std::string_view name);

/// Gives `target` copies of the components and children of `original`, and its placement, tag, layer and active flag.
/// For a template that is a variant of another; `target` must be a template too.
void CopyInto(SceneObject& target, const SceneObject& original);

}  // namespace tavu
