#pragma once

#include <vector>

#include "engine/core/reflected.h"
#include "engine/scene/component.h"

namespace tavu {

class CameraManager;
class TransparentEffect;

/// Keeps the fog in step with the camera's zoom, and lets only the scenery near the camera's target turn see-through.
class GameSceneManager : public Component {
  TAVU_REFLECTED(GameSceneManager);

  static GameSceneManager& Instance();

  /// Jumps to these distances, from which the fog then glides out by the zoom's offset.
  void SetFogDistance(float start, float end);
  float FogOffset() const { return fogOffset_; }
  void SetFogOffset(float offset);
  const std::vector<Handle<TransparentEffect>>& TransparentObjects() const { return transparentObjects_; }

  /// The fog has yet to reach its distances.
  bool UpdateFog = false;

 protected:
  void OnCreated() override;

 private:
  void FixedUpdate() override;
  void OnLoadLevelComplete();
  void SwitchTransparentObjects(const CameraManager& cameras);
  void GlideFog(CameraManager& cameras);

  std::vector<Handle<TransparentEffect>> transparentObjects_;
  Vec3 checkPos_{0, 0, 0};
  bool updateTransparentObjects_ = false;
  float fogStart_ = 0;
  float fogEnd_ = 0;
  float fogOffset_ = 0;
  float fogStartVelocity_ = 0;
  float fogEndVelocity_ = 0;
};

}  // namespace tavu
