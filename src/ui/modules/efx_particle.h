#pragma once

#include "engine/core/enum_names.h"
#include "engine/scene/component.h"
#include "ui/framework/widget_interfaces.h"

namespace tavu {

/// What follows a single play. `None` also plays by itself when created; `Once_Hide` starts hidden.
TAVU_ENUM(EfxEndTyp, None, Once_Hide, Once_Destroy, Loop);

/// Plays all the particle systems below it. A single play cut off by its object being switched off, as a panel
/// closing under it, takes its end step then, so that nothing it showed is left standing when the object is back.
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
  void OnDeactivated() override;
  void OnDisabled() override;
  /// Done once; by `Play` for an effect that has never been active.
  void Prepare();
  void PlaySystems(bool loop);
  Routine PlayOnce();
  /// Hides or destroys what a single play showed.
  void End();

  bool prepared_ = false;
  /// A single play is under way; and one was cut off, its end step still to take.
  bool playing_ = false;
  bool cut_ = false;
};

}  // namespace tavu
