#pragma once

#include <utility>
#include <vector>

#include "engine/render/renderer.h"

namespace tavu {

/// A fading ribbon along the way its object has come, turned to the camera. Disabling it clears it.
class TrailRenderer : public Renderer {
  TAVU_REFLECTED(TrailRenderer);

  TrailRenderer();

  /// Call after a jump, so that the jump leaves no streak.
  void Clear() { samples_.clear(); }

  std::optional<BoundingSphere> WorldBounds() const override;
  Geometry GeometryFor(const Camera& camera) override;

  bool emitting = true;
  /// Game seconds that each piece lasts.
  float time = 0.3f;
  float width = 0.3f;
  /// Evenly spaced from head to tail; they multiply the material's colour.
  std::vector<Color> colors;

 protected:
  /// Where the object was at some moment.
  struct Sample {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    float age = 0;
  };

  void OnDisabled() override;
  /// The ribbon's two edges at a sample; `sideways` is at right angles to both the way and the view.
  virtual std::pair<Vec3, Vec3> EdgesAt(const Sample& sample, Vec3 sideways) const;

 private:
  void LateUpdate() override;

  std::vector<Sample> samples_;  // Newest first: a short list, which a deque would allocate for as it moved on.
  Mesh geometry_;
};

/// The sweep of a blade between two points in its object's space. Off until it is activated.
class WeaponTrail : public TrailRenderer {
  TAVU_REFLECTED(WeaponTrail);

  WeaponTrail();

  void Init() { Clear(); }
  void Activate() { emitting = true; }
  /// What is already there fades out.
  void Deactivate() { emitting = false; }

  Vec3 base{0, 0, 0.15f};
  Vec3 tip{0, 0, 1};

 protected:
  std::pair<Vec3, Vec3> EdgesAt(const Sample& sample, Vec3 sideways) const override;
};

}  // namespace tavu
