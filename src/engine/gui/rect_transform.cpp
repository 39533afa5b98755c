#include "engine/gui/rect_transform.h"

#include "engine/core/reflect.h"
#include "engine/gui/canvas.h"

namespace tavu::gui {

TAVU_REFLECT(RectTransform, Component, anchorMin_, anchorMax_, pivot_, anchoredPosition_, sizeDelta_, z_);

RectTransform* RectTransform::Of(const SceneObject& object) {
  for (const auto& component : object.ComponentList()) {
    if (auto* rect = dynamic_cast<RectTransform*>(component.get())) return rect;
  }
  return nullptr;
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  Change(anchorMin_, min);
  Change(anchorMax_, max);
}

void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
  SetSizeDelta(max - min);
  SetAnchoredPosition(min + sizeDelta_ * pivot_);
}

void RectTransform::Stretch() {
  SetAnchors({0, 0}, {1, 1});
  SetOffsets({0, 0}, {0, 0});
}

Vec2 RectTransform::Size() const {
  if (anchorMin_ == anchorMax_) return sizeDelta_;
  return ParentRect().Size() * (anchorMax_ - anchorMin_) + sizeDelta_;
}

void RectTransform::SetSize(Vec2 size) { SetSizeDelta(size - ParentRect().Size() * (anchorMax_ - anchorMin_)); }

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

Vec2 RectTransform::ScreenToLocal(Vec2 screenPoint) const {
  return Vec2(GetTransform().InverseTransformPoint(Canvas::ScreenToWorld(screenPoint)));
}

Vec2 RectTransform::LocalToScreen(Vec2 localPoint) const {
  return Canvas::WorldToScreen(GetTransform().TransformPoint(Vec3(localPoint, 0)));
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
  // Every point maps to the pivot of a rectangle that is scaled to nothing.
  const Vec3 scale = GetTransform().WorldScale();
  return scale.x != 0 && scale.y != 0 && LocalRect().Contains(ScreenToLocal(screenPoint));
}

void RectTransform::OnAttached() {
  GetTransform().SetDriver(this);
  GetTransform().Invalidate();
}

void RectTransform::OnDetached() { GetTransform().SetDriver(nullptr); }

void RectTransform::OnCloned(const Component&, const CloneMap&) { GetTransform().Invalidate(); }

Vec3 RectTransform::DrivenLocalPosition() const { return Vec3(AnchorPoint() + anchoredPosition_, z_); }

void RectTransform::SetDrivenLocalPosition(Vec3 position) {
  anchoredPosition_ = Vec2(position) - AnchorPoint();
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
  if (parentRectVersion_ != version) {
    const Handle<SceneObject> parent = Object().Parent();
    const RectTransform* rect = parent ? Of(*parent) : nullptr;
    parentRect_ = rect ? rect->LocalRect() : Rect{};
    parentRectVersion_ = version;
  }
  return parentRect_;
}

Vec2 RectTransform::AnchorPoint() const { return ParentRect().At(Rect{anchorMin_, anchorMax_}.At(pivot_)); }

Handle<RectTransform> CreateRect(std::string name, Handle<SceneObject> parent, Vec2 size) {
  Handle<RectTransform> rect = SceneObject::Create(std::move(name), parent)->AddComponent<RectTransform>();
  rect->SetSizeDelta(size);
  return rect;
}

}  // namespace tavu::gui
