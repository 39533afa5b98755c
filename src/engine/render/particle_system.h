#pragma once

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/renderer.h"

namespace tavu {

/// A number drawn between two bounds. Authored as "0.5 1.2", or as one number.
struct FloatRange {
  float min = 0;
  float max = 0;
};

bool ParseValue(std::string_view text, FloatRange& range);
std::string FormatValue(const FloatRange& range);

/// Where particles start and which way they go. Round shapes send them outwards, `Cone` and `Box` along +y.
/// `Disc` and `Ring` lie in the xz plane.
TAVU_ENUM(EmitterShape, Sphere, Hemisphere, Cone, Disc, Ring, Box);

/// `Flat` lies in the emitter's xz plane, `Upright` stands and turns to the camera, `Velocity` points the way it
/// moves.
TAVU_ENUM(ParticleFacing, Camera, Flat, Upright, Velocity);

/// Emits and moves particles in game time; see docs/rendering.md. Unless authored otherwise they are soft, unlit,
/// luminous dots. Disabling it removes them.
class ParticleSystem : public Renderer {
  TAVU_REFLECTED(ParticleSystem);

  ParticleSystem();

  /// Starts emitting from the beginning. Live particles stay.
  void Play();
  /// Stops emitting. Live particles finish their lives.
  void Stop() { emitting_ = false; }
  void Clear() { particles_.clear(); }

  bool IsEmitting() const { return emitting_; }
  /// True until emission has ended and the last particle has died.
  bool IsPlaying() const { return emitting_ || !particles_.empty(); }
  bool IsStopped() const { return !IsPlaying(); }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }

  std::optional<BoundingSphere> WorldBounds() const override;
  Geometry GeometryFor(const Camera& camera) override;

  // Emission.
  float duration = 1;
  float start_delay = 0;
  bool loop = false;
  bool play_on_enable = true;
  /// Starts as if it had already run for a particle's lifetime.
  bool prewarm = false;
  /// Particles a second.
  float rate = 0;
  /// Particles at the start of each round.
  int burst = 0;
  int max_particles = 500;
  EmitterShape shape = EmitterShape::Sphere;
  float radius = 0;
  /// The cone's half angle.
  float angle = 25;
  Vec3 box{1, 1, 1};

  // Drawn for each particle as it is born.
  FloatRange lifetime{1, 1};
  FloatRange speed;
  FloatRange size{1, 1};
  FloatRange rotation;
  /// Degrees a second.
  FloatRange spin;

  // Motion.
  /// Leaves particles behind when the emitter moves, instead of carrying them along.
  bool world_space = false;
  /// Metres a second squared, downwards in the world.
  float gravity = 0;
  /// How quickly the starting speed dies away, per second.
  float drag = 0;
  /// A steady velocity in the emitter's space.
  Vec3 drift{0, 0, 0};
  /// Degrees a second round the emitter's y axis.
  float orbit = 0;

  // Evenly spaced over a particle's life. They multiply its size and the material's colour.
  std::vector<float> sizes;
  std::vector<float> alphas{1, 1, 0};
  std::vector<Color> colors;

  // Look.
  ParticleFacing facing = ParticleFacing::Camera;
  /// Height over width.
  float stretch = 1;
  /// Drawn in place of a quad, turned about its y axis.
  Ref<Mesh> mesh;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  struct Particle {
    Vec3 position;  // In the emitter's space, like the velocity.
    Vec3 velocity;
    Mat4 birth_frame;
    float age = 0;
    float lifetime = 0;
    float size = 0;
    float rotation = 0;
    float spin = 0;
  };

  void LateUpdate() override;
  void Simulate(float seconds);
  void RunEmission(float seconds);
  void Emit(int count);
  Ray DrawStart();
  float Draw(FloatRange range);

  const Mat4& FrameOf(const Particle& particle) const;
  Vec3 WorldPosition(const Particle& particle) const;
  float WorldSize(const Particle& particle) const;
  void AddQuad(const Particle& particle, Color color, const Transform& eye);
  void AddMesh(const Particle& particle, Color color);

  std::vector<Particle> particles_;
  Mesh geometry_;
  /// Its own, so that effects don't use up the game's rolls.
  std::minstd_rand random_;
  bool emitting_ = false;
  bool burst_due_ = false;
  /// Into this round; negative during the start delay.
  float time_ = 0;
  float owed_ = 0;
};

}  // namespace tavu
