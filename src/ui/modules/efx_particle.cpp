/*
 * Plays the particle systems below an object, either looping or as one timed routine with an end
 * step. If the object is switched off during that routine, the playing flag becomes the cut flag,
 * and the disable callback then takes the end step.
 */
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
  // Otherwise activating con in Play could start the systems at once, ahead of the delay.
  for (const auto& system : GetComponentsInChildren<ParticleSystem>(Inactive::Include)) system->play_on_enable = false;
  con->SetActive(false);
}

void Efx_Particle::Play() {
  if (endTyp == EfxEndTyp::Loop) return PlaySystems(true);
  Prepare();
  if (!con) return;
  cut_ = false;
  con->SetActive(true);
  // PlayOnce clears playing_ itself, so a routine already done on return must not set it again.
  if (con->ActiveInHierarchy()) playing_ = !StartRoutine(PlayOnce()).IsDone();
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
  playing_ = false;
  End();
}

void Efx_Particle::End() {
  if (endTyp == EfxEndTyp::Once_Destroy) Destroy(con);
  if (endTyp == EfxEndTyp::Once_Hide && con) con->SetActive(false);
}

// Switching the object off has just stopped the play's routine.
void Efx_Particle::OnDeactivated() { cut_ = std::exchange(playing_, false); }

// Every object's flags are settled by now, so the end step may switch one off.
void Efx_Particle::OnDisabled() {
  if (std::exchange(cut_, false)) End();
}

}  // namespace tavu
