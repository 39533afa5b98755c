#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/scene/component.h"

namespace tavu {

/// Owns every scene object, and frees the destroyed ones at the end of the frame. Internal to the scene code.
class ObjectStore {
 public:
  static ObjectStore& Instance();

  SceneObject& Add(std::string name, bool is_template);
  std::vector<SceneObject*>& Roots(bool of_templates) { return of_templates ? template_roots_ : roots_; }

  void DestroyLater(SceneObject& object) { doomed_objects_.emplace_back(&object); }
  void DestroyLater(Component& component) { doomed_components_.emplace_back(&component); }

  void FreeLater(SceneObject& object) { dead_objects_.push_back(object.Id()); }
  void FreeLater(Ref<Component> component) { dead_components_.push_back(std::move(component)); }

  void DestroyDoomed();
  void FreeDead();

 private:
  std::unordered_map<int, std::unique_ptr<SceneObject>> objects_;
  std::vector<SceneObject*> roots_;
  std::vector<SceneObject*> template_roots_;
  std::vector<Handle<SceneObject>> doomed_objects_;
  std::vector<Handle<Component>> doomed_components_;
  std::vector<int> dead_objects_;
  std::vector<Ref<Component>> dead_components_;
};

}  // namespace tavu
