/*
 * Ties a template tree to the asset that owns it, and finds such trees by asset name.
 */
#include "engine/scene/prefab.h"

#include "engine/assets/assets.h"

namespace tavu {

Prefab::Prefab(std::string name) : root_(SceneObject::CreateTemplate(std::move(name))) {}

Prefab::~Prefab() {
  // Something else may have destroyed the tree already.
  if (root_) root_->DestroyNow();
}

Handle<SceneObject> LoadTemplate(std::string_view name) {
  const Ref<Prefab> prefab = Assets::Load<Prefab>(name);
  return prefab ? prefab->Root() : nullptr;
}

}  // namespace tavu
