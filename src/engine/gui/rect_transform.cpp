/*
 * Places a rectangle by fractions of its parent's rectangle plus offsets in units, and drives the
 * object's local position from the result. While attached it is the transform's driver:
 * `DrivenLocalPosition` gives the position and `SetDrivenLocalPosition` solves the same sum
 * backwards for the anchored position. Sizes are worked out on demand and look to the parent only
 * where they need it, through a copy kept under the transform's version. Setters invalidate the
 * transform only when a value really changes.
 */
#include "engine/gui/rect_transform.h"

#include <algorithm>

#include "engine/core/reflect.h"
#include "engine/gui/canvas.h"

namespace tavu::gui {
namespace {

constexpr float kMiddle = 0.5f;

}  // namespace

TAVU_REFLECT(RectTransform, Component, anchor_min_, anchor_max_, pivot_, anchored_position_, size_delta_, z_,
             max_width_);

RectTransform* RectTransform::Of(const SceneObject& object) {
  for (const auto& component : object.ComponentList()) {
    if (auto* rect = dynamic_cast<RectTransform*>(component.Get())) return rect;
  }
  return nullptr;
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  Change(anchor_min_, min);
  Change(anchor_max_, max);
}

void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
  // The size delta must be set first, since the next line reads it. With a pivot of 0.5, offsets
  // of 10 and -10 give a size delta of -20 and a position of 10 - 10 = 0.
  SetSizeDelta(max - min);
  SetAnchoredPosition(min + size_delta_ * pivot_);
}

void RectTransform::Stretch() {
  SetAnchors({0, 0}, {1, 1});
  SetOffsets({0, 0}, {0, 0});
}

void RectTransform::SetMaxWidth(float width) {
  if (max_width_ == width) return;
  max_width_ = width;
  GetTransform().Invalidate();
}

Vec2 RectTransform::Size() const {
  Vec2 size = size_delta_;
  // Equal anchors span nothing, so a rectangle that doesn't stretch is spared the look at its
  // parent.
  if (anchor_min_ != anchor_max_) size += ParentRect().Size() * (anchor_max_ - anchor_min_);
  if (max_width_ > 0) size.x = std::min(size.x, max_width_);
  return size;
}

float RectTransform::Excess() const {
  if (max_width_ <= 0) return 0;
  // The span before the bound is applied, as `Size` would already have cut it.
  const float span = size_delta_.x + ParentRect().Size().x * (anchor_max_.x - anchor_min_.x);
  return std::max(span - max_width_, 0.0f);
}

void RectTransform::SetSize(Vec2 size) { SetSizeDelta(size - ParentRect().Size() * (anchor_max_ - anchor_min_)); }

Rect RectTransform::LocalRect() const {
  const Vec2 size = Size();
  const Vec2 min(-size.x * pivot_.x, -size.y * pivot_.y);
  return {min, {min.x + size.x, min.y + size.y}};
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
  const auto [min, max] = LocalRect();
  const Transform& transform = GetTransform();
  return {transform.TransformPoint({min.x, min.y, 0}), transform.TransformPoint({min.x, max.y, 0}),
          transform.TransformPoint({max.x, max.y, 0}), transform.TransformPoint({max.x, min.y, 0})};
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen_point) const {
  return Vec2(GetTransform().InverseTransformPoint(Canvas::ScreenToWorld(screen_point)));
}

Vec2 RectTransform::LocalToScreen(Vec2 local_point) const {
  return Canvas::WorldToScreen(GetTransform().TransformPoint(Vec3(local_point, 0)));
}

bool RectTransform::ContainsScreenPoint(Vec2 screen_point) const {
  // Every point maps to the pivot of a rectangle that is scaled to nothing.
  const Vec3 scale = GetTransform().WorldScale();
  return scale.x != 0 && scale.y != 0 && LocalRect().Contains(ScreenToLocal(screen_point));
}

void RectTransform::OnAttached() {
  GetTransform().SetDriver(this);
  GetTransform().Invalidate();
}

void RectTransform::OnDetached() { GetTransform().SetDriver(nullptr); }

void RectTransform::OnCloned(const Component&, const CloneMap&) { GetTransform().Invalidate(); }

// A span cut to the greatest width keeps its centre, so the pivot moves towards it.
Vec3 RectTransform::DrivenLocalPosition() const {
  // With a span of 800, a greatest width of 500 and a pivot of 0, the excess is 300 and the pivot
  // moves right by 150, which leaves 150 free on either side.
  const Vec2 centring{Excess() * (kMiddle - pivot_.x), 0};
  return Vec3(AnchorPoint() + anchored_position_ + centring, z_);
}

void RectTransform::SetDrivenLocalPosition(Vec3 position) {
  // Has to match the shift in `DrivenLocalPosition`, or a position that is written would read back
  // moved.
  const Vec2 centring{Excess() * (kMiddle - pivot_.x), 0};
  anchored_position_ = Vec2(position) - AnchorPoint() - centring;
  z_ = position.z;
  GetTransform().Invalidate();
}

void RectTransform::Change(Vec2& member, Vec2 value) {
  if (member == value) return;
  member = value;
  GetTransform().Invalidate();
}

const Rect& RectTransform::ParentRect() const {
  const std::uint32_t version = GetTransform().Version();
  // The parent's rectangle is fetched again only once the transform's version has moved on. A
  // parent without a `RectTransform` counts as an empty rectangle at the origin, so anchors then
  // have no effect.
  if (parent_rect_version_ != version) {
    const Handle<SceneObject> parent = Object().Parent();
    const RectTransform* rect = parent ? Of(*parent) : nullptr;
    parent_rect_ = rect ? rect->LocalRect() : Rect{};
    parent_rect_version_ = version;
  }
  return parent_rect_;
}

// The inner `At` finds the pivot's place between the anchors, still as a fraction of the parent;
// the outer one turns it into units. Anchors 0 and 1 with a pivot of 0.25 in a parent from -50 to
// 50 give -25.
Vec2 RectTransform::AnchorPoint() const { return ParentRect().At(Rect{anchor_min_, anchor_max_}.At(pivot_)); }

Handle<RectTransform> CreateRect(std::string name, Handle<SceneObject> parent, Vec2 size) {
  Handle<RectTransform> rect = SceneObject::Create(std::move(name), parent)->AddComponent<RectTransform>();
  rect->SetSizeDelta(size);
  return rect;
}

}  // namespace tavu::gui
