/*
 * Records the material colour of each mesh renderer of an object and writes it back on request,
 * passing over a renderer that is gone by then.
 */
#include "game/actors/effects/change_material.h"

#include "engine/render/renderer.h"

namespace tavu {

std::vector<ChangeMaterial> ChangeMaterial::RecordAll(const SceneObject& root) {
  std::vector<ChangeMaterial> materials;
  for (const Handle<MeshRenderer>& renderer : root.GetComponentsInChildren<MeshRenderer>()) {
    materials.push_back({renderer, renderer->material.color});
  }
  return materials;
}

void ChangeMaterial::Restore() const {
  if (!renderer) return;
  renderer->material.color = originColor;
}

}  // namespace tavu
