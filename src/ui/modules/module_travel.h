#pragma once

#include "engine/scene/component.h"

namespace tavu {

class Efx_Particle;
enum class TravelEffect;

/// The clouds of each kind of journey.
class Travel_Efx_Cloud final : public Component {
  TAVU_REFLECTED(Travel_Efx_Cloud);

  void SetEff(TravelEffect typ);

  Handle<Efx_Particle> fx_TravelEff1, fx_TravelEff2, fx_TravelEff3;
};

/// Draws clouds over the view whenever the battle camera travels.
class Module_Travel final : public Component {
  TAVU_REFLECTED(Module_Travel);

  void SetEff(TravelEffect typ);

  Handle<Travel_Efx_Cloud> efx_Cloud;

 private:
  /// Waits for the camera rig, which is made only when a battle needs it.
  void Update() override;
};

}  // namespace tavu
