#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/shape.h"
#include "engine/scene/component.h"

namespace tavu {

class SolidIndex;

/// A volume that queries find, on its object's layer, while it is active and
/// enabled. A solid one blocks character controllers; a trigger reports what
/// enters it. Its sizes change through setters, which keep the walkers' index in step.
class Collider : public Component {
  TAVU_REFLECTED(Collider);

  bool is_trigger = false;

  Vec3 Center() const { return center; }
  void SetCenter(Vec3 value);

  virtual Shape WorldShape() const = 0;
  /// `WorldShape`, kept until the transform or the collider's sizes change: every move of a crowd reads every body.
  const Shape& CachedWorldShape() const;

  /// For the fixed step: the solid colliders that this trigger has entered since the last call, nearest first.
  std::vector<Handle<Collider>> FindNewContacts();

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  /// The sizes of its own, beside `center`, that the world shape is made from.
  virtual Vec4 Sizes() const = 0;
  /// After a size changed.
  void Resized();

 private:
  friend class SolidIndex;
  static constexpr std::uint32_t kNoEntry = ~std::uint32_t{0};

  struct ShapeCache {
    std::uint32_t version = 0;
    Vec3 center{0, 0, 0};
    Vec4 sizes{0, 0, 0, 0};
    Shape shape;
  };

  Vec3 center{0, 0, 0};
  std::uint32_t solid_entry_ = kNoEntry;
  std::optional<Vec3> last_center_;
  std::vector<Handle<Collider>> touching_;
  mutable ShapeCache cache_;
};

/// A component that hears when a trigger and a solid collider begin to touch,
/// one of them being on its object.
class ITriggerListener {
 public:
  virtual void OnTriggerEnter(Collider& other) = 0;

 protected:
  ~ITriggerListener() = default;
};

/// As a trigger it is swept along its way, so it misses nothing however fast it
/// flies.
class SphereCollider : public Collider {
  TAVU_REFLECTED(SphereCollider);

  float Radius() const { return radius; }
  void SetRadius(float value);

  Shape WorldShape() const override;

 protected:
  Vec4 Sizes() const override { return {radius, 0, 0, 0}; }

 private:
  float radius = 0.5f;
};

/// Boxes touch round colliders, but not each other.
class BoxCollider : public Collider {
  TAVU_REFLECTED(BoxCollider);

  Vec3 Size() const { return size; }
  void SetSize(Vec3 value);

  Shape WorldShape() const override;

 protected:
  Vec4 Sizes() const override { return {size, 0}; }

 private:
  Vec3 size{1, 1, 1};
};

/// An upright capsule that walks.
class CharacterController : public Collider {
  TAVU_REFLECTED(CharacterController);

  float Radius() const { return radius; }
  void SetRadius(float value);
  float Height() const { return height; }
  void SetHeight(float value);

  Shape WorldShape() const override;

  /// Moves the object, sliding along solid colliders. It may leave one that it
  /// overlaps but not go deeper. Nothing stops the vertical part: keeping to
  /// the ground is the caller's business.
  void Move(Vec3 offset);

 protected:
  Vec4 Sizes() const override { return {radius, height, 0, 0}; }

 private:
  float radius = 0.5f;
  float height = 2;
};

}  // namespace tavu
