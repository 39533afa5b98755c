#pragma once

#include <string>

#include "engine/core/reflected.h"
#include "engine/scene/component.h"

namespace tavu {

/// Keeps a blob shadow flat on the ground under a model's root bone.
class ShadowOnGround : public Component {
  TAVU_REFLECTED(ShadowOnGround);

  float positionY = 0.05f;
  std::string rootName = "Bip001";

 protected:
  void OnStarted() override;

 private:
  void LateUpdate() override;
};

}  // namespace tavu
