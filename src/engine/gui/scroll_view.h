#pragma once

#include "engine/core/signal.h"
#include "engine/gui/events.h"
#include "engine/gui/graphic.h"

namespace tavu::gui {

/// Shows how much of a scroll view's content is in view, and where.
class Scrollbar : public RectComponent {
  TAVU_REFLECTED(Scrollbar);

  /// Spans the handle over these fractions of the bar along an axis; it has no length when everything is in view.
  void Show(int axis, float from, float to);

  Handle<RectTransform> handle;
};

/// Moves its content, by drag and wheel, within the content's parent: the viewport. The content's anchored position is
/// the scroll offset; code may set it, and content that is out of bounds glides back.
class ScrollView : public RectComponent, public IDragHandler, public IWheelHandler {
  TAVU_REFLECTED(ScrollView);

  /// (0, 0) shows the content's lower left corner and (1, 1) its upper right.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  Vec2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {0, 0}; }
  bool IsDragging() const { return dragging_; }
  /// Whether content of that length is longer than its view: by less than half a unit it fits, as lengths that a
  /// layout adds up and takes apart in floats come out a rounding error apart, which no scrolling would show.
  static bool Overflows(float content_length, float view_length) { return content_length > view_length + 0.5f; }

  /// If left empty, the first child of its first child.
  Handle<RectTransform> content;
  Handle<Scrollbar> horizontal_scrollbar;
  Handle<Scrollbar> vertical_scrollbar;
  bool horizontal = false;
  bool vertical = true;
  /// Whether the content can be pulled past its ends.
  bool elastic = true;
  bool inertia = true;
  /// Raised with the normalised position, late in a frame in which the content has moved.
  Signal<Vec2> on_value_changed;

  void OnDragPossible(const PointerEvent&) override { StopMovement(); }
  bool WantsDrag(Vec2 direction) const override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent&) override { dragging_ = false; }
  void OnWheel(const PointerEvent& event) override;

 protected:
  void OnCreated() override;
  void OnDisabled() override;

 private:
  void LateUpdate() override;

  bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
  const RectTransform& Viewport() const;
  /// The anchored positions at which the content covers the viewport.
  Rect Range() const;
  void Glide(float seconds);
  void ShowBars();

  bool dragging_ = false;
  Vec2 velocity_{0, 0};
  Vec2 last_position_{0, 0};
  Vec2 drag_start_pointer_{0, 0};
  Vec2 drag_start_position_{0, 0};
  /// Where the drag last put the content, to notice when code has moved it since.
  Vec2 dragged_position_{0, 0};
};

}  // namespace tavu::gui
