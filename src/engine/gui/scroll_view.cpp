/*
 * Scrolls by moving the content's anchored position, which is the only record of the scroll
 * offset. Drags and the wheel write it directly, and `LateUpdate` then either tracks the speed of
 * a drag or lets `Glide` carry the content on and bring it back within bounds. Both rely on
 * `Range`, the span of positions at which the content covers the viewport. At the end of the
 * update the bars are refreshed, and listeners hear of a move whoever caused it.
 */
#include "engine/gui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflect.h"
#include "engine/core/time.h"

namespace tavu::gui {
namespace {

constexpr float kSpeedKeptPerSecond = 0.135f;
constexpr float kRestingSpeed = 4;
constexpr float kSpringSeconds = 0.1f;
constexpr float kSpringSnap = 0.1f;
constexpr float kSpeedTracking = 10;  // For each second: how fast the throw follows the finger.
constexpr float kRubberStiffness = 0.55f;
constexpr float kWheelStep = 80;

/// How far content follows a pull past its end: ever less, and never as far as the view is long.
float Rubber(float pull, float view_length) {
  if (view_length <= 0) return 0;
  // A pull of 100 in a view of 200 gives 100 * 0.55 / 200 = 0.275, and (1 - 1 / 1.275) * 200 is
  // about 43. The sign of the pull is put back last.
  return std::copysign((1 - 1 / (std::abs(pull) * kRubberStiffness / view_length + 1)) * view_length, pull);
}

}  // namespace

TAVU_REFLECT(Scrollbar, RectComponent, handle);

void Scrollbar::Show(int axis, float from, float to) {
  if (!handle) return;
  Vec2 min(0), max(1);
  min[axis] = Clamp01(from);
  max[axis] = Clamp01(to);
  // Tested on the fractions before clamping, so a handle cut short at the bar's end isn't taken
  // for one that spans it all.
  if (to - from >= 1) max[axis] = min[axis];
  handle->SetAnchors(min, max);
}

TAVU_REFLECT(ScrollView, RectComponent, content, horizontal_scrollbar, vertical_scrollbar, horizontal, vertical,
             elastic, inertia);

Vec2 ScrollView::NormalizedPosition() const {
  Vec2 result(0, 1);
  if (!content) return result;
  const Rect range = Range();
  for (int axis : {0, 1}) {
    const float length = range.Size()[axis];
    // The greatest position shows the lower or left end, hence the reversed difference: in a range
    // from -300 to 0, a position of -75 gives 0.25. An axis with no room keeps its default, left
    // or top.
    if (length > 0) result[axis] = (range.max[axis] - content->AnchoredPosition()[axis]) / length;
  }
  return result;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
  if (!content) return;
  StopMovement();
  content->SetAnchoredPosition(Range().At(Vec2(1) - position));
}

bool ScrollView::WantsDrag(Vec2 direction) const {
  return Scrolls(std::abs(direction.x) > std::abs(direction.y) ? 0 : 1);
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
  if (!content) return;
  dragging_ = true;
  // Starts from where the pointer was before this event's movement, so that the content doesn't
  // lose that first stretch.
  drag_start_pointer_ = Viewport().ScreenToLocal(event.position - event.delta);
  drag_start_position_ = dragged_position_ = content->AnchoredPosition();
}

void ScrollView::OnDrag(const PointerEvent& event) {
  if (!dragging_ || !content) return;
  Vec2 position = content->AnchoredPosition();
  // Anything that moved the content since the last drag event shifts the start by as much, so the
  // drag goes on from there instead of undoing it.
  drag_start_position_ += position - dragged_position_;
  const Vec2 wanted = drag_start_position_ + Viewport().ScreenToLocal(event.position) - drag_start_pointer_;
  const Rect range = Range();
  for (int axis : {0, 1}) {
    if (!Scrolls(axis)) continue;
    position[axis] = Clamp(wanted[axis], range.min[axis], range.max[axis]);
    if (elastic) position[axis] += Rubber(wanted[axis] - position[axis], Viewport().Size()[axis]);
  }
  content->SetAnchoredPosition(dragged_position_ = position);
}

void ScrollView::OnWheel(const PointerEvent& event) {
  if (!content || (!horizontal && !vertical)) return;
  const int axis = vertical ? 1 : 0;
  const Rect range = Range();
  Vec2 position = content->AnchoredPosition();
  // A positive wheel lowers y, which reveals what is above, or raises x, which reveals what is to
  // the left. The vertical axis wins if both scroll.
  position[axis] += event.wheel * (vertical ? -kWheelStep : kWheelStep);
  position[axis] = Clamp(position[axis], range.min[axis], range.max[axis]);
  StopMovement();
  content->SetAnchoredPosition(position);
}

void ScrollView::OnCreated() {
  const Handle<SceneObject> viewport = Object().Child(0);
  if (!content && viewport && viewport->Child(0)) content = RectTransform::Of(*viewport->Child(0));
}

void ScrollView::OnDisabled() {
  // Left set, this would keep `LateUpdate` from gliding after the view is enabled again.
  dragging_ = false;
  StopMovement();
}

void ScrollView::LateUpdate() {
  const float seconds = Time::RealDelta();
  // The time step is a divisor below, so a frame without time is skipped.
  if (!content || seconds <= 0) return;
  if (!dragging_) {
    Glide(seconds);
  } else if (inertia) {
    // At 60 frames a second this closes a sixth of the gap each frame. A finger that rests before
    // it lets go therefore lets the speed die down.
    velocity_ = Lerp(velocity_, (content->AnchoredPosition() - last_position_) / seconds, seconds * kSpeedTracking);
  }
  ShowBars();
  if (content->AnchoredPosition() == last_position_) return;
  // Stored before listeners run, so a move that one of them makes is noticed and raised in the
  // next update.
  last_position_ = content->AnchoredPosition();
  on_value_changed.Raise(NormalizedPosition());
}

const RectTransform& ScrollView::Viewport() const {
  // Needs `content` to be set; callers check that first. Without a parent rectangle the view's own
  // serves as the viewport.
  const Handle<SceneObject> parent = content->Object().Parent();
  const RectTransform* viewport = parent ? RectTransform::Of(*parent) : nullptr;
  return viewport ? *viewport : GetRect();
}

Rect ScrollView::Range() const {
  const Rect view = Viewport().LocalRect();
  const Vec2 anchor_point = view.At(Rect{content->AnchorMin(), content->AnchorMax()}.At(content->Pivot()));
  // Content smaller than the view, or longer by no more than rounding, counts as grown to it about its pivot.
  Vec2 size = content->Size() * Vec2(content->GetTransform().LocalScale());
  for (int axis : {0, 1}) {
    if (!Overflows(size[axis], view.Size()[axis])) size[axis] = view.Size()[axis];
  }
  // At this position the content's lower left corner meets the view's. For a view from -100 to 100
  // and content 500 long, with anchors and pivot at 0.5, it is -100 - 0 + 250 = 150, and the least
  // position is 150 - 300 = -150.
  const Vec2 max = view.min - anchor_point + size * content->Pivot();
  return {max - (size - view.Size()), max};
}

void ScrollView::Glide(float seconds) {
  const Rect range = Range();
  Vec2 position = content->AnchoredPosition();
  for (int axis : {0, 1}) {
    float& at = position[axis];
    float& speed = velocity_[axis];
    if (!Scrolls(axis)) continue;
    const float in_range = Clamp(at, range.min[axis], range.max[axis]);
    if (at == in_range) {
      // Raising to the power of the elapsed time makes the slowing independent of the frame rate:
      // half a second keeps about 0.37 of the speed.
      speed *= std::pow(kSpeedKeptPerSecond, seconds);
      if (!inertia || std::abs(speed) < kRestingSpeed) speed = 0;
      at += speed * seconds;
      if (!elastic) at = Clamp(at, range.min[axis], range.max[axis]);
    } else if (elastic && std::abs(at - in_range) > kSpringSnap) {
      // The speed carries over from the glide, so content thrown past its end overshoots and eases
      // back rather than stopping dead.
      at = SmoothDamp(at, in_range, speed, kSpringSeconds, seconds);
    } else {
      at = in_range;
      speed = 0;
    }
  }
  content->SetAnchoredPosition(position);
}

void ScrollView::ShowBars() {
  const Rect range = Range();
  for (int axis : {0, 1}) {
    const Handle<Scrollbar> bar = axis == 0 ? horizontal_scrollbar : vertical_scrollbar;
    const float view = Viewport().Size()[axis];
    if (!bar || view <= 0) continue;
    const float slack = Scrolls(axis) ? range.Size()[axis] : 0;
    // The whole content measures `view + slack`. With a view of 200 and a slack of 300, the
    // greatest position gives a handle from 0 to 0.4. Without slack it runs from 0 to 1, which
    // `Show` turns into no length.
    const float from = slack > 0 ? (range.max[axis] - content->AnchoredPosition()[axis]) / (view + slack) : 0;
    bar->Show(axis, from, from + view / (view + slack));
  }
}

}  // namespace tavu::gui
