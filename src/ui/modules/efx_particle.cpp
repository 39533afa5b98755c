#include "ui/modules/efx_particle.h"

#include "engine/core/reflect.h"
#include "engine/render/particle_system.h"

namespace tavu {

TAVU_REFLECT(Efx_Particle, Component, endTyp, delay, duration, con);

void Efx_Particle::OnCreated() {
  if (prepared_) return;
  Prepare();
  if (endTyp == EfxEndTyp::None) Play();
}

void Efx_Particle::Prepare() {
  if (std::exchange(prepared_, true)) return;
  if (!con) con = &Object();
  if (endTyp != EfxEndTyp::Once_Hide) return;
  for (const auto& system : GetComponentsInChildren<ParticleSystem>(Inactive::Include)) system->play_on_enable = false;
  con->SetActive(false);
}

void Efx_Particle::Play() {
  if (endTyp == EfxEndTyp::Loop) return PlaySystems(true);
  Prepare();
  if (!con) return;
  con->SetActive(true);
  if (con->ActiveInHierarchy()) StartRoutine(PlayOnce());
}

void Efx_Particle::PlaySystems(bool loop) {
  for (const auto& system : GetComponentsInChildren<ParticleSystem>(Inactive::Include)) {
    system->loop = loop;
    system->Play();
  }
}

Routine Efx_Particle::PlayOnce() {
  co_await WaitSeconds(delay);
  PlaySystems(false);
  co_await WaitSeconds(duration);
  if (endTyp == EfxEndTyp::Once_Destroy) Destroy(con);
  if (endTyp == EfxEndTyp::Once_Hide && con) con->SetActive(false);
}

}  // namespace tavu
