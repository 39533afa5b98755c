/*
 * Records where an object has been and draws the path as a ribbon that fades with age.
 * `LateUpdate` keeps samples from newest to oldest, ages them, drops expired ones from the back
 * and inserts new ones at the front. `WorldBounds` and `GeometryFor` both take the ribbon's sides
 * from `EdgesAt`, for which `WeaponTrail` has its own version.
 */
#include "engine/render/trail.h"

#include <algorithm>

#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/curve.h"

namespace tavu {
namespace {

/// A quick swing turns far in one frame; samples in between keep its arc round.
constexpr float kDegreesPerSample = 10;
/// The ribbon takes the texture's middle column, so the default spot gives it soft edges.
constexpr float kTextureColumn = 0.5f;

}  // namespace

TAVU_REFLECT(TrailRenderer, Renderer, emitting, time, width, colors);
TAVU_REFLECT(WeaponTrail, TrailRenderer, base, tip);

TrailRenderer::TrailRenderer() { material = Material::Glow(); }

void TrailRenderer::OnDisabled() {
  Renderer::OnDisabled();
  Clear();
}

void TrailRenderer::LateUpdate() {
  const float seconds = Time::Delta();
  if (seconds <= 0) return;
  for (Sample& sample : samples_) sample.age += seconds;
  while (!samples_.empty() && samples_.back().age >= time) samples_.pop_back();
  // Old samples have already aged by now, so a trail that stops emitting still fades out.
  if (!emitting || time <= 0) return;

  const Sample now{GetTransform().Position(), GetTransform().Rotation(), GetTransform().WorldScale()};
  const Sample last = samples_.empty() ? now : samples_.front();
  // A turn of 35 degrees makes four samples. Without any turn there is still one, for the new
  // position.
  const int steps = std::max(1, CeilToInt(Angle(last.rotation, now.rotation) / kDegreesPerSample));
  for (int step = 1; step <= steps; ++step) {
    const float t = static_cast<float>(step) / static_cast<float>(steps);
    // Ages run down to 0 at the front: from a last age of 0.02, four steps give 0.015, 0.01, 0.005
    // and 0.
    samples_.insert(samples_.begin(), {Lerp(last.position, now.position, t), Slerp(last.rotation, now.rotation, t),
                                       now.scale, last.age * (1 - t)});
  }
}

std::pair<Vec3, Vec3> TrailRenderer::EdgesAt(const Sample& sample, Vec3 sideways) const {
  // Narrows with age, from the full width at 0 to nothing at `time`.
  const Vec3 half = sideways * (width * sample.scale.x * (1 - sample.age / time) / 2);
  return {sample.position - half, sample.position + half};
}

std::optional<BoundingSphere> TrailRenderer::WorldBounds() const {
  // A strip needs two samples. `GeometryFor` reads the first one unchecked and depends on this.
  if (samples_.size() < 2) return std::nullopt;
  BoundingSphere bounds{samples_.front().position};
  for (const Sample& sample : samples_) {
    const auto [first, second] = EdgesAt(sample, kUp);
    bounds.radius = std::max({bounds.radius, Distance(first, bounds.center), Distance(second, bounds.center)});
  }
  return bounds;
}

Geometry TrailRenderer::GeometryFor(const Camera& camera) {
  const Vec3 view = camera.GetTransform().Forward();
  const auto rung = [&](size_t index) {
    const Sample& sample = samples_[index];
    // Runs from the next older sample to the next newer one; at either end the sample itself
    // stands in for the missing neighbour.
    const Vec3 way =
        samples_[index > 0 ? index - 1 : 0].position - samples_[std::min(index + 1, samples_.size() - 1)].position;
    // At right angles to both path and view, so the ribbon turns its flat side to the camera.
    const auto [first, second] = EdgesAt(sample, Normalized(glm::cross(way, view)));
    Color color = SampleEvenly(colors, sample.age / time, Color::White());
    color.a *= 1 - sample.age / time;
    return std::pair{MeshVertex{first, -view, {kTextureColumn, 0}, color},
                     MeshVertex{second, -view, {kTextureColumn, 1}, color}};
  };

  geometry_.Clear();
  auto newer = rung(0);
  for (size_t index = 1; index < samples_.size(); ++index) {
    const auto older = rung(index);
    geometry_.AddQuad(newer.first, newer.second, older.second, older.first);
    newer = older;
  }
  geometry_.Commit();
  return {&geometry_};
}

WeaponTrail::WeaponTrail() {
  // Leaves no trail until something switches `emitting` on.
  emitting = false;
  time = 0.18f;
}

std::pair<Vec3, Vec3> WeaponTrail::EdgesAt(const Sample& sample, Vec3) const {
  // The ribbon spans the weapon from `base` to `tip` as it was posed at that sample, so neither
  // `width` nor the camera shapes it, and age only fades its colour.
  const auto to_world = [&](Vec3 point) { return sample.position + sample.rotation * (point * sample.scale); };
  return {to_world(base), to_world(tip)};
}

}  // namespace tavu
