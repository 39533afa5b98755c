#pragma once

#include <array>
#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/reflected.h"
#include "engine/scene/component.h"

namespace tavu::gui {

/// A rectangle anchored to its parent's, which drives its object's local position; scale and rotation stay the
/// `Transform`'s. y is up, and every size reads back at once.
class RectTransform : public Component, private PositionDriver {
  TAVU_REFLECTED(RectTransform);

  /// The object's rectangle, or null.
  static RectTransform* Of(const SceneObject& object);

  /// Fractions of the parent's rectangle. Where the two differ, the rectangle stretches with its parent.
  Vec2 AnchorMin() const { return anchor_min_; }
  Vec2 AnchorMax() const { return anchor_max_; }
  void SetAnchors(Vec2 min, Vec2 max);
  void SetAnchorMin(Vec2 min) { SetAnchors(min, anchor_max_); }
  void SetAnchorMax(Vec2 max) { SetAnchors(anchor_min_, max); }
  /// The fraction of its own size at which the object's origin lies.
  Vec2 Pivot() const { return pivot_; }
  void SetPivot(Vec2 pivot) { Change(pivot_, pivot); }
  /// The pivot's offset from the anchors.
  Vec2 AnchoredPosition() const { return anchored_position_; }
  void SetAnchoredPosition(Vec2 position) { Change(anchored_position_, position); }
  /// How much larger it is than the span of its anchors: its size, unless it stretches.
  Vec2 SizeDelta() const { return size_delta_; }
  void SetSizeDelta(Vec2 size_delta) { Change(size_delta_, size_delta); }

  /// The lower left corner's offset from the lower left anchor, and the same for the upper right.
  Vec2 OffsetMin() const { return anchored_position_ - size_delta_ * pivot_; }
  Vec2 OffsetMax() const { return OffsetMin() + size_delta_; }
  void SetOffsets(Vec2 min, Vec2 max);
  /// Covers the parent exactly, now and as that changes.
  void Stretch();

  /// A width it never exceeds, in units; 0 for none. Wider spans keep it, centred in their span, so that a box that
  /// stretches with a phone's screen keeps a phone's width on a wide one.
  float MaxWidth() const { return max_width_; }
  void SetMaxWidth(float width);

  Vec2 Size() const;
  float Width() const { return Size().x; }
  float Height() const { return Size().y; }
  /// Sets the size delta that gives this size under the present anchors.
  void SetSize(Vec2 size);
  void SetWidth(float width) { SetSize({width, Height()}); }
  void SetHeight(float height) { SetSize({Width(), height}); }

  /// In the object's own space, where the pivot is the origin.
  Rect LocalRect() const;
  /// Bottom left, top left, top right, bottom right.
  std::array<Vec3, 4> WorldCorners() const;

  // Screen pixels, for a rectangle on a screen canvas.
  Vec2 ScreenToLocal(Vec2 screen_point) const;
  Vec2 LocalToScreen(Vec2 local_point) const;
  Vec2 ScreenCenter() const { return LocalToScreen(LocalRect().Center()); }
  bool ContainsScreenPoint(Vec2 screen_point) const;

 protected:
  void OnAttached() override;
  void OnDetached() override;
  void OnCloned(const Component& source, const CloneMap& clones) override;

 private:
  Vec3 DrivenLocalPosition() const override;
  void SetDrivenLocalPosition(Vec3 position) override;

  void Change(Vec2& member, Vec2 value);
  const Rect& ParentRect() const;
  Vec2 AnchorPoint() const;
  /// The width of its span beyond `max_width_`, none if it has no such bound.
  float Excess() const;

  Vec2 anchor_min_{0.5f, 0.5f};
  Vec2 anchor_max_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchored_position_{0, 0};
  Vec2 size_delta_{100, 100};
  float z_ = 0;
  float max_width_ = 0;
  mutable Rect parent_rect_;
  mutable std::uint32_t parent_rect_version_ = 0;
};

/// A new object with a rectangle at its parent's centre.
Handle<RectTransform> CreateRect(std::string name, Handle<SceneObject> parent = {}, Vec2 size = Vec2(100, 100));

}  // namespace tavu::gui
