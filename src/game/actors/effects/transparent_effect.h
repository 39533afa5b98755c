#pragma once

#include <vector>

#include "engine/core/reflected.h"
#include "engine/scene/component.h"
#include "game/actors/effects/change_material.h"

namespace tavu {

/// Fades scenery out while the player stands close to it.
class TransparentEffect : public Component {
  TAVU_REFLECTED(TransparentEffect);

  /// For a player that far away.
  void DoTransparent(float playerDistance);
  void Restore();

  float distance = 2;

 protected:
  void OnStarted() override;

 private:
  void FixedUpdate() override;

  std::vector<ChangeMaterial> changeMaterials_;
  bool isTransparent_ = false;
};

}  // namespace tavu
