/*
 * Steps simulated time and checks how many particles live, when an emitter counts as stopped, and
 * what the bounds of particles and trails cover. Nothing is drawn; the bounds stand for what would
 * show.
 */
#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail.h"
#include "tests/support/engine/frames.h"

namespace tavu {
namespace {

Handle<ParticleSystem> AddEmitter() { return SceneObject::Create()->AddComponent<ParticleSystem>(); }

TEST(Particles, AOneShotIsFinishedOnlyWhenItsLastParticleHasDied) {
  const auto system = AddEmitter();
  system->start_delay = 0.5f;
  system->burst = 5;
  system->rate = 10.5f;
  system->lifetime = {2, 2};
  system->Play();

  StepSeconds(0.4f);
  EXPECT_EQ(system->ParticleCount(), 0);
  EXPECT_TRUE(system->IsPlaying());
  StepSeconds(1.5f);
  // Emission ran from 0.5 s for about a second: a burst of 5 and 10 whole particles out of 10.5.
  // At 1.9 s none is 2 s old yet. The last is born by 1.5 s and so is gone by 3.5 s, just before
  // the check at 3.6 s.
  EXPECT_EQ(system->ParticleCount(), 15);
  EXPECT_FALSE(system->IsEmitting());
  EXPECT_FALSE(system->IsStopped());
  StepSeconds(1.7f);
  EXPECT_TRUE(system->IsStopped());
}

TEST(Particles, ALoopRunsUntilStoppedAndRestartsWithItsObject) {
  const auto system = AddEmitter();
  system->loop = true;
  system->burst = 3;
  system->max_particles = 8;
  system->lifetime = {5, 5};
  StepSeconds(1.5f);
  // Bursts at 0 s and 1 s make 6. In scaled time the next check comes at 2.5 s, when a third burst
  // would make 9 and max_particles holds it at 8.
  EXPECT_EQ(system->ParticleCount(), 6);

  Time::SetScale(0);
  StepSeconds(10);
  Time::SetScale(1);
  StepSeconds(1);
  EXPECT_EQ(system->ParticleCount(), 8);
  system->Stop();
  EXPECT_TRUE(StepUntil([&] { return system->IsStopped(); }, 5));

  system->Object().SetActive(false);
  system->Play();
  EXPECT_TRUE(system->IsStopped());
  system->Object().SetActive(true);
  StepFrames();
  EXPECT_EQ(system->ParticleCount(), 3);
}

TEST(Particles, OnlyWorldSpaceOnesStayBehind) {
  for (const bool world_space : {false, true}) {
    const auto system = AddEmitter();
    system->burst = 1;
    system->world_space = world_space;
    StepFrames();
    system->GetTransform().SetPosition({20, 0, 0});
    // The radius passes 19 only when the bounds stretch between the moved emitter and a particle
    // left near the origin. A local particle moves along with its emitter.
    EXPECT_EQ(system->WorldBounds()->radius > 19, world_space);
  }
}

TEST(Trails, AWeaponTrailShowsOnlyFromActivationUntilItHasFaded) {
  const auto trail = SceneObject::Create()->AddComponent<WeaponTrail>();
  StepFrames(3);
  EXPECT_FALSE(trail->WorldBounds());
  trail->Activate();
  StepFrames(3);
  trail->Deactivate();
  // The trail is no longer fed but its last stretch is still fading, so it has bounds until `time`
  // has passed.
  StepFrames();
  EXPECT_TRUE(trail->WorldBounds());
  StepSeconds(trail->time);
  EXPECT_FALSE(trail->WorldBounds());
}

}  // namespace
}  // namespace tavu
