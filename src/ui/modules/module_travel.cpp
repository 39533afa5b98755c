/*
 * Plays one of three cloud effects when the camera manager announces a journey. `Module_Travel`
 * looks for the manager on each update, and `OnTravel` then calls its `SetEff`, which hands the
 * kind on to the cloud component.
 */
#include "ui/modules/module_travel.h"

#include "engine/core/reflect.h"
#include "game/actors/camera/camera_manager.h"
#include "ui/modules/efx_particle.h"

namespace tavu {

TAVU_REFLECT(Travel_Efx_Cloud, Component, fx_TravelEff1, fx_TravelEff2, fx_TravelEff3);
TAVU_REFLECT(Module_Travel, Component, efx_Cloud);

void Travel_Efx_Cloud::SetEff(TravelEffect typ) {
  switch (typ) {
    case TravelEffect::Arrive:
      return fx_TravelEff1->Play();
    case TravelEffect::NextLevel:
      return fx_TravelEff2->Play();
    case TravelEffect::Rebirth:
      return fx_TravelEff3->Play();
  }
}

void Module_Travel::SetEff(TravelEffect typ) { efx_Cloud->SetEff(typ); }

void Module_Travel::Update() {
  const Handle<CameraManager> cameras = CameraManager::Existing();
  if (!cameras) return;
  cameras->OnTravel.Add(this, &Module_Travel::SetEff);
  // With the component disabled `Update` stops running, so the handler is not added again every
  // frame.
  SetEnabled(false);
}

}  // namespace tavu
