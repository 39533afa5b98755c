/*
 * Keeps a list of live particles in the emitter's space and turns it into one world-space mesh for
 * each camera that asks. `Play` resets the round's clock and the random seed, then `LateUpdate`
 * runs `Simulate` while anything emits or lives. `Simulate` ages, moves and removes particles
 * before `RunEmission` works out how many are due and `Emit` draws their starting values. Gravity
 * isn't part of the stored velocity: it is worked out from a particle's age when its position or
 * direction is needed. Bounds, quads and meshes share `FrameOf`, `WorldPosition` and `WorldSize`,
 * so they agree on where a particle is.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/curve.h"
#include "engine/render/texture.h"

namespace tavu {
namespace {

// Seconds for each step of a prewarm; a longest lifetime of 1 takes about twenty of them.
constexpr float kPrewarmStep = 0.05f;

// Takes the length of the x axis alone, so the frame is treated as evenly scaled.
float ScaleOf(const Mat4& frame) { return Length(Vec3(frame[0])); }

}  // namespace

bool ParseValue(std::string_view text, FloatRange& range) {
  Vec2 bounds;
  if (!ParseValue(text, bounds)) return false;
  range = {bounds.x, bounds.y};
  return true;
}

std::string FormatValue(const FloatRange& range) { return FormatValue(Vec2(range.min, range.max)); }

TAVU_REFLECT(ParticleSystem, Renderer, duration, start_delay, loop, play_on_enable, prewarm, rate, burst, max_particles,
             shape, radius, angle, box, lifetime, speed, size, rotation, spin, world_space, gravity, drag, drift, orbit,
             sizes, alphas, colors, facing, stretch, mesh);

ParticleSystem::ParticleSystem() { material = Material::Glow(); }

void ParticleSystem::OnEnabled() {
  Renderer::OnEnabled();
  if (play_on_enable) Play();
}

// Both steps are needed: `Stop` leaves live particles in place, and `Clear` leaves emission
// running.
void ParticleSystem::OnDisabled() {
  Renderer::OnDisabled();
  Stop();
  Clear();
}

void ParticleSystem::Play() {
  if (!IsActiveAndEnabled()) return;  // Nothing would ever finish it.
  static std::uint32_t plays = 0;
  // The counter is shared by all systems, so each play, of this system or another, seeds from a
  // new number.
  random_.seed(Random::MinstdSeedOf(++plays));
  emitting_ = true;
  burst_due_ = true;
  time_ = -start_delay;
  owed_ = 0;
  if (!prewarm) return;
  // Runs within this call, start delay included: with a delay of 0.5 and a longest lifetime of 1,
  // only the second half of the warm-up emits.
  for (float warmed = 0; warmed < lifetime.max; warmed += kPrewarmStep) Simulate(kPrewarmStep);
}

void ParticleSystem::LateUpdate() {
  if (IsPlaying()) Simulate(Time::Delta());
}

void ParticleSystem::Simulate(float seconds) {
  const Quat turn = AngleAxis(orbit * seconds, kUp);
  // Exponential decay doesn't depend on the frame rate: two steps of 0.01 s slow a particle as
  // much as one of 0.02 s.
  const float slowing = std::exp(-drag * seconds);
  for (Particle& particle : particles_) {
    particle.age += seconds;
    particle.velocity = turn * particle.velocity * slowing;
    particle.position = turn * particle.position + (particle.velocity + drift) * seconds;
    particle.rotation += particle.spin * seconds;
  }
  // Comes before emission, so newborns are first seen at age 0. What remains has an age below its
  // lifetime, which keeps age / lifetime under 1.
  std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
  if (emitting_) RunEmission(seconds);
}

void ParticleSystem::RunEmission(float seconds) {
  // Time spent in the start delay earns nothing: a step of 0.25 from -0.1 ends at 0.15 and pays
  // for 0.15 seconds.
  const float from = std::max(time_, 0.0f);
  time_ += seconds;
  if (time_ < 0) return;
  if (std::exchange(burst_due_, false)) Emit(burst);

  // The fraction is carried over, so low rates still come out right: 25 a second over 0.05 s owes
  // 1.25, emits 1 and keeps 0.25. Without a loop, time past `duration` is not paid for.
  owed_ += rate * ((loop ? time_ : std::min(time_, duration)) - from);
  const int count = FloorToInt(owed_);
  owed_ -= static_cast<float>(count);
  Emit(count);

  if (time_ < duration) return;
  emitting_ = loop;
  // The next round's burst waits for the next step. Without a loop emission has just ended, and
  // `Play` sets the flag again anyway.
  burst_due_ = true;
  // Keeps the overshoot, which is already paid for, as the next step's starting point: with a
  // duration of 1, 1.03 becomes 0.03. The test avoids `fmod` by zero.
  time_ = duration > 0 ? std::fmod(time_, duration) : 0;
}

void ParticleSystem::Emit(int count) {
  // At `max_particles` the rest of the count is dropped, not owed for later.
  for (; count > 0 && ParticleCount() < max_particles; --count) {
    const Ray start = DrawStart();
    const Particle particle{
        .position = start.origin,
        .velocity = start.direction * Draw(speed),
        .birth_frame = GetTransform().LocalToWorld(),
        .lifetime = Draw(lifetime),
        .size = Draw(size),
        .rotation = Draw(rotation),
        .spin = Draw(spin),
    };
    // Later code divides by the lifetime, so a particle that draws zero or less is never stored.
    if (particle.lifetime > 0) particles_.push_back(particle);
  }
}

float ParticleSystem::Draw(FloatRange range) {
  return Lerp(range.min, range.max, static_cast<float>(random_()) / static_cast<float>(std::minstd_rand::max()));
}

Ray ParticleSystem::DrawStart() {
  const Vec3 outwards = AngleAxis(Draw({0, 360}), kUp) * kForward;
  // Gives a unit vector with height `y` on the chosen bearing. Heights drawn evenly spread
  // directions evenly over the sphere, with no crowding at the poles.
  const auto at_height = [&](float y) { return outwards * std::sqrt(1 - y * y) + kUp * y; };
  const float share = Draw({0, 1});
  switch (shape) {
    case EmitterShape::Sphere:
    case EmitterShape::Hemisphere: {
      const Vec3 direction = at_height(Draw({shape == EmitterShape::Sphere ? -1.0f : 0.0f, 1}));
      // The cube root fills the volume evenly, where a plain share would crowd the centre. The
      // flat shapes use a square root for the same reason: a share of 0.25 lands at half the
      // radius.
      return {direction * radius * std::cbrt(share), direction};
    }
    case EmitterShape::Cone:
      // An angle of 25 draws heights from about 0.906 to 1, so directions stay within 25 degrees
      // of +y and lean to the side the particle starts on.
      return {outwards * radius * std::sqrt(share), at_height(Draw({std::cos(angle * kDegToRad), 1}))};
    case EmitterShape::Disc:
      return {outwards * radius * std::sqrt(share), outwards};
    case EmitterShape::Ring:
      return {outwards * radius, outwards};
    case EmitterShape::Box:
      break;
  }
  return {(Vec3{share, Draw({0, 1}), Draw({0, 1})} - 0.5f) * box, kUp};
}

const Mat4& ParticleSystem::FrameOf(const Particle& particle) const {
  return world_space ? particle.birth_frame : GetTransform().LocalToWorld();
}

Vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
  const Mat4& frame = FrameOf(particle);
  // Falls along the world's down whatever the emitter's tilt: gravity 10 at age 2 and scale 1
  // gives 20. Drag has no effect on it.
  const float fall = gravity * particle.age * particle.age / 2 * ScaleOf(frame);
  return Vec3(frame * Vec4(particle.position, 1)) - kUp * fall;
}

float ParticleSystem::WorldSize(const Particle& particle) const {
  return particle.size * SampleEvenly(sizes, particle.age / particle.lifetime, 1.0f) * ScaleOf(FrameOf(particle));
}

std::optional<BoundingSphere> ParticleSystem::WorldBounds() const {
  if (particles_.empty()) return std::nullopt;
  BoundingSphere bounds{GetTransform().Position()};
  for (const Particle& particle : particles_) {
    // Uses the full size where a quad reaches only half of it each way, so the corners stay inside
    // at any roll.
    const float extent = WorldSize(particle) * std::max(stretch, 1.0f);
    bounds.radius = std::max(bounds.radius, Distance(WorldPosition(particle), bounds.center) + extent);
  }
  return bounds;
}

Geometry ParticleSystem::GeometryFor(const Camera& camera) {
  geometry_.Clear();
  for (const Particle& particle : particles_) {
    const float life = particle.age / particle.lifetime;
    Color color = SampleEvenly(colors, life, Color::White());
    color.a *= SampleEvenly(alphas, life, 1.0f);
    mesh ? AddMesh(particle, color) : AddQuad(particle, color, camera.GetTransform());
  }
  geometry_.Commit();
  // The vertices are already in world space, so `to_world` stays the identity.
  return {&geometry_};
}

void ParticleSystem::AddQuad(const Particle& particle, Color color, const Transform& eye) {
  const Mat4& frame = FrameOf(particle);
  Vec3 up = eye.Up();
  Vec3 away = eye.Forward();
  switch (facing) {
    case ParticleFacing::Camera:
      break;
    case ParticleFacing::Flat:
      up = Normalized(Vec3(frame[2]));
      away = -Normalized(Vec3(frame[1]));
      break;
    case ParticleFacing::Upright:
      up = kUp;
      break;
    case ParticleFacing::Velocity:
      // Adds the speed gained by falling, gravity times age, because `velocity` doesn't hold it.
      up = Normalized(Vec3(frame * Vec4(particle.velocity + drift, 0)) - kUp * gravity * particle.age * ScaleOf(frame));
      break;
  }
  const Quat roll = AngleAxis(-particle.rotation, away);
  const float half = WorldSize(particle) / 2;
  // `up` and `away` need not be at right angles, as with `Upright` under a tilted camera, so the
  // cross product is normalised before it is sized.
  const Vec3 across = roll * Normalized(glm::cross(up, away)) * half;
  const Vec3 along = roll * up * half * stretch;
  const Vec3 center = WorldPosition(particle);
  const auto corner = [&](float u, float v) {
    return MeshVertex{center + across * (2 * u - 1) + along * (1 - 2 * v), -away, {u, v}, color};
  };
  geometry_.AddQuad(corner(0, 1), corner(0, 0), corner(1, 0), corner(1, 1));
}

void ParticleSystem::AddMesh(const Particle& particle, Color color) {
  const Mat4& frame = FrameOf(particle);
  const Quat turn = LookRotation(Vec3(frame[2]), Vec3(frame[1])) * AngleAxis(particle.rotation, kUp);
  const Vec3 scale = Vec3(1, stretch, 1) * WorldSize(particle);
  const Vec3 center = WorldPosition(particle);
  // Read before the vertices are added: with 24 already there, the mesh's index 0 must become 24.
  const auto first = static_cast<uint32_t>(geometry_.vertices.size());
  for (const MeshVertex& vertex : mesh->vertices) {
    geometry_.vertices.push_back(
        {center + turn * (vertex.position * scale), turn * vertex.normal, vertex.uv, vertex.color * color});
  }
  for (const uint32_t index : mesh->indices) geometry_.indices.push_back(first + index);
}

}  // namespace tavu
