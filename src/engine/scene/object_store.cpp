#include "engine/scene/object_store.h"

#include <utility>

namespace tavu {

ObjectStore& ObjectStore::Instance() {
  static auto& store = *new ObjectStore;  // Never freed: components refer to other static objects.
  return store;
}

SceneObject& ObjectStore::Add(std::string name, bool is_template) {
  std::unique_ptr<SceneObject> object(new SceneObject(std::move(name), is_template));
  const int id = object->Id();
  return *(objects_[id] = std::move(object));
}

void ObjectStore::DestroyDoomed() {
  // Destruction callbacks may doom more.
  while (!doomed_objects_.empty() || !doomed_components_.empty()) {
    for (const Handle<Component>& component : std::exchange(doomed_components_, {})) {
      if (component) component->DestroyComponentNow();
    }
    for (const Handle<SceneObject>& object : std::exchange(doomed_objects_, {})) {
      if (object) object->DestroyNow();
    }
  }
}

void ObjectStore::FreeDead() {
  // Taken out of the containers first, because destructors may destroy further objects.
  while (!dead_objects_.empty() || !dead_components_.empty()) {
    std::exchange(dead_components_, {});
    for (const int id : std::exchange(dead_objects_, {})) objects_.extract(id);
  }
}

}  // namespace tavu
