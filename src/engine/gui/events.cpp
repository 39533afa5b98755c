/*
 * Turns each frame's touches and mouse state into calls on the handler interfaces of scene
 * objects. `ProcessInput` keeps one pointer per touch id, moves it, hit tests its position and
 * then presses, drags or releases. An event travels by climbing parents from the object hit to the
 * nearest one with a running handler. Handlers may disable the system or destroy objects in the
 * middle of this, so state is looked up again between calls.
 */
#include "engine/gui/events.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/gui/canvas.h"
#include "engine/gui/group.h"
#include "engine/platform/input.h"

namespace tavu::gui {
namespace {

constexpr int kMouse = 0;

// In the order of enabling. The front one is current, so a system enabled later takes over only
// once those before it are disabled.
std::vector<Handle<EventSystem>>& EnabledSystems() {
  static std::vector<Handle<EventSystem>> systems;
  return systems;
}

/// Whether a mask or a group on the object keeps the point from everything on and below it.
bool ShutsOut(const SceneObject& object, Vec2 point) {
  return std::ranges::any_of(object.ComponentList(), [&](const auto& component) {
    if (!component->Enabled()) return false;
    if (const auto* group = dynamic_cast<const CanvasGroup*>(component.Get())) return !group->blocks_raycasts;
    const auto* mask = dynamic_cast<const Mask*>(component.Get());
    return mask && !mask->GetRect().ContainsScreenPoint(point);
  });
}

// Children are tried before the object itself and the last child first, so the first hit found is
// the topmost.
SceneObject* FindHit(SceneObject& object, Vec2 point) {
  if (ShutsOut(object, point)) return nullptr;
  const auto& children = object.ChildList();
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    // A nested canvas is left out because `HitTest` visits it on its own.
    if (!(*child)->ActiveSelf() || (*child)->GetComponent<Canvas>()) continue;
    if (SceneObject* hit = FindHit(**child, point)) return hit;
  }
  const bool hit = std::ranges::any_of(object.ComponentList(), [&](const auto& component) {
    const auto* graphic = dynamic_cast<const Graphic*>(component.Get());
    return graphic && graphic->Enabled() && graphic->RaycastTarget() && graphic->GetRect().ContainsScreenPoint(point) &&
           graphic->AcceptsHit(point);
  });
  return hit ? &object : nullptr;
}

std::vector<Handle<SceneObject>> PathToRoot(Handle<SceneObject> object) {
  std::vector<Handle<SceneObject>> path;
  for (; object; object = object->Parent()) path.push_back(object);
  return path;
}

// The handler interfaces don't derive from `Component`, so this casts across to a sibling base and
// gives null if the component lacks it.
template <class Handler>
Handler* AsRunning(Component* component) {
  return component && component->IsActiveAndEnabled() ? dynamic_cast<Handler*>(component) : nullptr;
}

template <class Handler, class Accept>
Handle<SceneObject> Nearest(Handle<SceneObject> object, Accept accept) {
  for (; object; object = object->Parent()) {
    for (const auto& component : object->ComponentList()) {
      const Handler* handler = AsRunning<Handler>(component.Get());
      if (handler && accept(*handler)) return object;
    }
  }
  return {};
}

template <class Handler>
Handle<SceneObject> Nearest(Handle<SceneObject> object) {
  return Nearest<Handler>(object, [](const Handler&) { return true; });
}

/// A handler may destroy the object or disable the handlers after it.
template <class Handler, class... Parameters, class... Arguments>
void Send(Handle<SceneObject> object, void (Handler::*callback)(Parameters...), const Arguments&... arguments) {
  if (!object) return;
  // Each component is checked again just before its call, so one that an earlier handler has
  // disabled is passed over.
  for (const Handle<Component>& component : object->GetComponents<Component>()) {
    if (Handler* handler = AsRunning<Handler>(component.Get())) {
      Guarded("handling a UI event", [&] { (handler->*callback)(arguments...); });
    }
  }
}

}  // namespace

Handle<SceneObject> HitTest(Vec2 screen_point) {
  const std::vector<Handle<Canvas>> canvases = Canvas::AllInOrder();
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
    SceneObject& object = (*canvas)->Object();
    if (Canvas::RootOf(object)->mode != CanvasMode::Screen) continue;
    // `FindHit` sees only the masks and groups within one canvas, so those above a nested canvas
    // are checked here. The walk starts at the parent because `FindHit` checks the canvas's own
    // object.
    const auto shuts_out = [&](const Handle<SceneObject>& above) { return ShutsOut(*above, screen_point); };
    if (std::ranges::any_of(PathToRoot(object.Parent()), shuts_out)) continue;
    if (SceneObject* hit = FindHit(object, screen_point)) return hit;
  }
  return {};
}

bool TakesDrag(Vec2 screen_point, Vec2 direction) {
  // Unlike `Drag`, this has no fallback: if every handler on the way up declines the direction,
  // the answer is false.
  const auto wants = [&](const IDragHandler& handler) { return handler.WantsDrag(direction); };
  return Nearest<IDragHandler>(HitTest(screen_point), wants) != nullptr;
}

TAVU_REFLECT(EventSystem, Component);

Handle<EventSystem> EventSystem::Current() { return EnabledSystems().empty() ? nullptr : EnabledSystems().front(); }

void EventSystem::SetSelected(Handle<SceneObject> object) {
  if (object == selected_) return;
  // The new selection is stored before the old object hears of it, so `Selected()` gives the new
  // one inside `OnDeselect`.
  Send(std::exchange(selected_, object), &ISelectHandler::OnDeselect);
  Send(selected_, &ISelectHandler::OnSelect);
}

void EventSystem::ProcessInput() {
  // Holds back `OnDisabled` from emptying `pointers_` while references into it are in use below.
  processing_ = true;
  bool mouse_is_down = false;
  // The loop walks a copy, so nothing a handler does to the list of touches can upset it.
  for (const Touch& touch : std::vector(input::Touches())) {
    mouse_is_down |= touch.id == kMouse;
    if (IsActiveAndEnabled()) ProcessTouch(touch);
  }
  if (IsActiveAndEnabled()) {
    // While the mouse is down, its touch has moved this pointer already. A turned wheel forces a
    // hit test even at rest, since the content beneath may have moved.
    Pointer& mouse = pointers_[kMouse];
    // A resting mouse costs no hit test.
    if (!mouse_is_down && (mouse.event.position != input::PointerPosition() || input::Wheel() != 0)) {
      MoveTo(mouse, input::PointerPosition());
    }
    mouse.event.wheel = input::Wheel();
    if (mouse.event.wheel != 0) Send(Nearest<IWheelHandler>(mouse.event.hit), &IWheelHandler::OnWheel, mouse.event);
    Send(selected_, &ISelectHandler::OnUpdateSelected);
  }
  processing_ = false;
  // Makes up for the cancelling that `OnDisabled` skipped if a handler disabled the system during
  // this call.
  if (!IsActiveAndEnabled()) CancelPointers();
}

void EventSystem::OnEnabled() { EnabledSystems().emplace_back(this); }

void EventSystem::OnDisabled() {
  std::erase(EnabledSystems(), Handle<EventSystem>(this));
  if (!processing_) CancelPointers();
}

void EventSystem::ProcessTouch(const Touch& touch) {
  Pointer& pointer = pointers_[touch.id];
  pointer.event.pointer_id = touch.id;
  // Moving comes first, so that the press, drag or release below works with the current hit and
  // delta.
  MoveTo(pointer, touch.position);
  if (touch.phase == TouchPhase::Began) {
    Press(pointer.event);
    return;
  }
  Drag(pointer.event);
  if (touch.phase != TouchPhase::Ended) return;
  Release(pointer.event);
  // A lifted finger no longer hovers over anything, whereas the mouse stays where it is.
  if (touch.id != kMouse) Hover(pointer, {});
}

void EventSystem::MoveTo(Pointer& pointer, Vec2 position) {
  pointer.event.delta = position - pointer.event.position;
  pointer.event.position = position;
  Hover(pointer, HitTest(position));
}

void EventSystem::Hover(Pointer& pointer, Handle<SceneObject> hit) {
  pointer.event.hit = hit;
  // Only the difference between the two paths is told. Moving from one button to another in the
  // same panel sends exit and enter to the buttons, but nothing to the panel, which is on both
  // paths.
  const auto before = std::exchange(pointer.entered, PathToRoot(hit));
  for (const Handle<SceneObject>& object : before) {
    if (std::ranges::count(pointer.entered, object) == 0) Send(object, &IPointerHandler::OnPointerExit, pointer.event);
  }
  for (const Handle<SceneObject>& object : pointer.entered) {
    if (std::ranges::count(before, object) == 0) Send(object, &IPointerHandler::OnPointerEnter, pointer.event);
  }
}

void EventSystem::Press(PointerEvent& event) {
  // `MoveTo` measured from where this id was last seen. A finger lifted at (100, 100) and put down
  // at (400, 300) would otherwise start with a delta of (300, 200).
  event.delta = {0, 0};
  event.press_position = event.position;
  event.dragging = false;
  // The three targets are looked up separately and may differ, as with a button inside a scrolling
  // list. A press with no select handler above it clears the selection.
  event.pressed = Nearest<IPointerHandler>(event.hit);
  event.dragged = Nearest<IDragHandler>(event.hit);
  SetSelected(Nearest<ISelectHandler>(event.hit));
  Send(event.pressed, &IPointerHandler::OnPointerDown, event);
  Send(event.dragged, &IDragHandler::OnDragPossible, event);
}

void EventSystem::Drag(PointerEvent& event) {
  if (!event.dragged || event.delta == Vec2(0)) return;
  if (!event.dragging) {
    const Vec2 travel = event.position - event.press_position;
    // From a press at (100, 100), a move to (106, 108) travels exactly 10 pixels and starts the
    // drag.
    if (Length(travel) < kDragThreshold) return;
    const auto wants = [&](const IDragHandler& handler) { return handler.WantsDrag(travel); };
    // If no handler wants this direction, the nearest one found at the press keeps the drag.
    if (const auto willing = Nearest<IDragHandler>(event.dragged, wants)) event.dragged = willing;
    event.dragging = true;
    Send(event.dragged, &IDragHandler::OnBeginDrag, event);
  }
  Send(event.dragged, &IDragHandler::OnDrag, event);
}

void EventSystem::Release(PointerEvent& event) {
  Send(event.pressed, &IPointerHandler::OnPointerUp, event);
  // An object that was dragged itself can still be clicked, but a list dragged from one of its
  // buttons takes the click away from that button.
  const bool dragged_other = event.dragging && event.dragged != event.pressed;
  if (event.pressed && !dragged_other && Nearest<IPointerHandler>(event.hit) == event.pressed) {
    Send(event.pressed, &IPointerHandler::OnPointerClick, event);
  } else if (event.dragging) {
    Send(Nearest<IDropHandler>(event.hit), &IDropHandler::OnDrop, event);
  }
  // `dragging` and `dragged` are cleared only after this, so the drop and end handlers can still
  // read them.
  if (event.dragging) Send(event.dragged, &IDragHandler::OnEndDrag, event);
  event.dragging = false;
  event.pressed = event.dragged = nullptr;
}

// Leaving before releasing lets what is held down go without taking it for a click.
void EventSystem::CancelPointers() {
  // The map is emptied before any handler runs. Hovering over nothing first clears `hit`, so
  // `Release` finds no object to click or drop on and sends only the up and the end of the drag.
  for (auto& [id, pointer] : std::exchange(pointers_, {})) {
    Hover(pointer, {});
    Release(pointer.event);
  }
}

}  // namespace tavu::gui
