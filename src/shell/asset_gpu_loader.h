#pragma once

#include "engine/core/reflected.h"
#include "engine/scene/component.h"

namespace tavu {

class Camera;
class RenderTexture;

/// Draws an object once into a tiny texture, so that its meshes and textures are on the graphics device before the
/// player first sees it.
class AssetGPULoader : public Component {
  TAVU_REFLECTED(AssetGPULoader);

  /// The object must stay shown until this frame has been drawn.
  void PreLoadObject(const SceneObject& object);

  Handle<Camera> activeCamera;

 protected:
  void OnCreated() override;

 private:
  Routine SnapshotObject(Vec3 position);

  Ref<RenderTexture> target_;
};

}  // namespace tavu
