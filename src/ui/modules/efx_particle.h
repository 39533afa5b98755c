#pragma once

#include "engine/core/enum_names.h"
#include "engine/scene/component.h"
#include "ui/framework/widget_interfaces.h"

namespace tavu {

/// What follows a single play. `None` also plays by itself when created; `Once_Hide` starts hidden.
TAVU_ENUM(EfxEndTyp, None, Once_Hide, Once_Destroy, Loop);

/// Plays all the particle systems below it.
class Efx_Particle final : public Component, public IEfx {
  TAVU_REFLECTED(Efx_Particle);

  void Play() override;

  EfxEndTyp endTyp = EfxEndTyp::None;
  /// Seconds before a single play, and from its start to its end step.
  float delay = 0;
  float duration = 0.1f;
  /// What is shown, hidden or destroyed; its own object unless set.
  Handle<SceneObject> con;

 private:
  void OnCreated() override;
  /// Done once; by `Play` for an effect that has never been active.
  void Prepare();
  void PlaySystems(bool loop);
  Routine PlayOnce();

  bool prepared_ = false;
};

}  // namespace tavu
