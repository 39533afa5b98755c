#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/core/reflect.h"
#include "engine/physics/solid_index.h"
#include "engine/scene/component_set.h"

namespace tavu {
namespace {

/// A controller walks over whatever is lower than this, such as the floor's own collider.
constexpr float kStepHeight = 0.3f;
constexpr float kShortestStride = 0.05f;
constexpr int kMaxStrides = 64;
constexpr int kSlidePasses = 3;
constexpr float kSlack = 1e-3f;
/// Beyond rounding: a solid this much farther than its flat radius is out of reach.
constexpr float kFarEnough = 0.01f;

struct Solid {
  Shape shape;
  /// Its `Shape::IsUprightRound()`, as a body's is.
  bool round = false;
};

/// From the walker's rim to the solid, seen from above.
float GroundGap(const Shape& solid, bool round, Vec3 point, float radius) {
  return solid.LevelDistanceTo(point, round) - radius;
}
float GroundGap(const Solid& solid, Vec3 point, float radius) {
  return GroundGap(solid.shape, solid.round, point, radius);
}

Vec3 AwayFrom(const Solid& solid, Vec3 point) {
  constexpr float kProbe = 0.01f;
  const auto slope = [&](Vec3 axis) {
    return GroundGap(solid, point + axis * kProbe, 0) - GroundGap(solid, point - axis * kProbe, 0);
  };
  return Normalized(Vec3(slope(kRight), 0, slope(kForward)));
}

/// The strides of one move through the solids near it. A crowd packs dozens of solids round a walker, so each gap is
/// worked out once for as long as its point stays put.
class Strider {
 public:
  /// Kept from move to move, since every walking body moves each frame.
  struct Memory {
    std::vector<Solid> solids;
    /// Filled beside the solids with their gaps from where the walker stands.
    std::vector<float> depths;
    std::vector<float> gaps_at_end;
  };

  Strider(Memory& memory, float radius)
      : solids_(memory.solids), depths_(memory.depths), gaps_at_end_(memory.gaps_at_end), radius_(radius) {
    gaps_at_end_.resize(solids_.size());
    for (float& depth : depths_) depth = std::min(depth, 0.0f);
  }

  /// Where a short stride from the last one's end ends; empty if it would wedge the walker between solids, which
  /// leaves it where it was.
  std::optional<Vec3> Slide(Vec3 to) {
    // Through plain pointers, so that storing a gap doesn't make the compiler read the vectors again.
    const Solid* const solids = solids_.data();
    float* const depths = depths_.data();
    float* const gaps_at_end = gaps_at_end_.data();
    const std::size_t count = solids_.size();
    for (int pass = 0; pass < kSlidePasses; ++pass) {
      bool clear = true;
      // One past the last solid that pushed it in this pass.
      std::size_t pushed = 0;
      for (std::size_t i = 0; i < count; ++i) {
        const float gap = GroundGap(solids[i], to, radius_);
        gaps_at_end[i] = gap;
        const float depth = depths[i] - gap;
        if (depth <= 0) continue;
        to += AwayFrom(solids[i], to) * depth;
        pushed = i + 1;
        clear = clear && depth < kSlack;
      }
      if (!clear) continue;
      // The next stride starts from the gaps where this one ends, which those after the last push already have.
      for (std::size_t i = 0; i < pushed; ++i) gaps_at_end[i] = GroundGap(solids[i], to, radius_);
      for (std::size_t i = 0; i < count; ++i) depths[i] = std::min(gaps_at_end[i], 0.0f);
      return to;
    }
    return std::nullopt;
  }

 private:
  const std::vector<Solid>& solids_;
  /// How deep in each solid the walker stands at the last stride's end, 0 for none: no stride may take it deeper.
  std::vector<float>& depths_;
  std::vector<float>& gaps_at_end_;
  float radius_;
};

}  // namespace

TAVU_REFLECT(Collider, Component, center, is_trigger);
TAVU_REFLECT(SphereCollider, Collider, radius);
TAVU_REFLECT(BoxCollider, Collider, size);
TAVU_REFLECT(CharacterController, Collider, radius, height);

void Collider::OnEnabled() {
  ComponentSet<Collider>::Add(*this);
  SolidIndex::Instance().Join(*this);
  last_center_.reset();
  touching_.clear();
}

void Collider::OnDisabled() {
  ComponentSet<Collider>::Remove(*this);
  SolidIndex::Instance().Leave(*this);
  for (const Handle<Collider>& other : ComponentSet<Collider>::All()) std::erase(other->touching_, this);
}

std::vector<Handle<Collider>> Collider::FindNewContacts() {
  const Shape shape = WorldShape();
  const Vec3 from = last_center_.value_or(shape.center);
  const bool swept = shape.half_extents == Vec3(0);
  last_center_ = shape.center;

  std::vector<Handle<Collider>> touching;
  std::vector<std::pair<float, Handle<Collider>>> entered;
  for (const Handle<Collider>& other : ComponentSet<Collider>::All()) {
    if (other->is_trigger || &other->Object() == &Object()) continue;
    const Shape solid = other->WorldShape();
    const bool touches = shape.Touches(solid);
    if (touches) touching.push_back(other);
    if (std::ranges::count(touching_, other) > 0) continue;
    const std::optional<float> way = swept ? solid.Sweep(from, shape.center, shape.radius) : std::nullopt;
    if (way || touches) entered.emplace_back(way.value_or(1), other);
  }
  touching_ = std::move(touching);

  std::ranges::stable_sort(entered, {}, [](const auto& contact) { return contact.first; });
  std::vector<Handle<Collider>> in_order;
  for (const auto& contact : entered) in_order.push_back(contact.second);
  return in_order;
}

void Collider::SetCenter(Vec3 value) {
  center = value;
  Resized();
}

void Collider::Resized() { SolidIndex::Instance().Resized(*this); }

void SphereCollider::SetRadius(float value) {
  radius = value;
  Resized();
}

void BoxCollider::SetSize(Vec3 value) {
  size = value;
  Resized();
}

void CharacterController::SetRadius(float value) {
  radius = value;
  Resized();
}

void CharacterController::SetHeight(float value) {
  height = value;
  Resized();
}

const Shape& Collider::CachedWorldShape() const {
  const std::uint32_t version = GetTransform().Version();
  const Vec4 sizes = Sizes();
  if (cache_.version != version || cache_.center != center || cache_.sizes != sizes) {
    cache_ = {.version = version, .center = center, .sizes = sizes, .shape = WorldShape()};
  }
  return cache_.shape;
}

Shape SphereCollider::WorldShape() const {
  const Vec3 scale = glm::abs(GetTransform().WorldScale());
  return {.center = GetTransform().TransformPoint(Center()), .radius = radius * std::max({scale.x, scale.y, scale.z})};
}

Shape BoxCollider::WorldShape() const {
  const Transform& transform = GetTransform();
  return {transform.TransformPoint(Center()), transform.Rotation(), glm::abs(size * transform.WorldScale()) * 0.5f};
}

Shape CharacterController::WorldShape() const {
  const Vec3 scale = glm::abs(GetTransform().WorldScale());
  const float world_radius = radius * std::max(scale.x, scale.z);
  return {.center = GetTransform().TransformPoint(Center()),
          .half_extents = {0, std::max(height * scale.y * 0.5f - world_radius, 0.0f), 0},
          .radius = world_radius};
}

void CharacterController::Move(Vec3 offset) {
  const Shape body = WorldShape();
  const float length = Length(Flattened(offset));
  const float feet = std::max(body.center.y - body.HalfHeight(), GetTransform().Position().y);

  // Nothing below calls back before the last use.
  static Strider::Memory memory;
  memory.solids.clear();
  memory.depths.clear();
  const float head = body.center.y + body.HalfHeight();
  const SceneObject& self = Object();
  const std::uint32_t depth = SolidIndex::Depth(self);
  // Seen from above, a solid lies within its flat radius of its centre, so the index leaves out only those that the
  // stride can't reach, and it keeps the enabling order, which the slides depend on.
  const std::vector<const SolidIndex::Nearby*>& near =
      SolidIndex::Instance().Near(body.center, length + body.radius + kFarEnough);
  // The colliders lie all over the heap, and their reads would wait one by one behind the gaps' sums.
  for (const SolidIndex::Nearby* each : near) __builtin_prefetch(&each->collider->is_trigger);
  for (const SolidIndex::Nearby* each : near) {
    if (each->collider->is_trigger || each->IsChildOf(self, depth)) continue;
    const Shape& solid = each->shape;
    const bool level =
        solid.center.y + each->half_height > feet + kStepHeight && solid.center.y - each->half_height < head;
    if (!level) continue;
    const bool round = solid.IsUprightRound();
    const float gap = GroundGap(solid, round, body.center, body.radius);
    if (!(gap <= length)) continue;
    memory.solids.push_back({.shape = solid, .round = round});
    memory.depths.push_back(gap);
  }
  if (memory.solids.empty()) return GetTransform().Translate(offset);

  // Strides shorter than the body can't step through anything.
  const int strides = Clamp(CeilToInt(length / std::max(body.radius * 0.5f, kShortestStride)), 1, kMaxStrides);
  const Vec3 stride = Flattened(offset) / static_cast<float>(strides);
  Vec3 place = body.center;
  Strider strider(memory, body.radius);
  // A wedged stride leaves the walker where it was, so every stride after it would be that stride again.
  for (int i = 0; i < strides; ++i) {
    const std::optional<Vec3> next = strider.Slide(place + stride);
    if (!next) break;
    place = *next;
  }
  GetTransform().Translate(place - body.center + kUp * offset.y);
}

}  // namespace tavu
