#pragma once

#include <map>
#include <vector>

#include "engine/core/reflected.h"
#include "engine/scene/component.h"

namespace tavu {
struct Touch;
}

namespace tavu::gui {

/// The state of one finger, or of the mouse (id 0). Positions are screen pixels from the bottom left.
struct PointerEvent {
  int pointer_id = 0;
  Vec2 position{0, 0};
  Vec2 delta{0, 0};
  Vec2 press_position{0, 0};
  /// Notches turned; positive is away from the player.
  float wheel = 0;
  /// The press has moved far enough to drag something.
  bool dragging = false;
  /// The topmost graphic's object under the pointer, and the objects that took the press and the drag.
  Handle<SceneObject> hit, pressed, dragged;
};

// An event goes to the nearest object, from the one hit upwards, that has an enabled handler of its kind, and there
// to every such handler. A release sends up, then click or drop, then the end of the drag.

class IPointerHandler {
 public:
  /// These two reach every object that the pointer enters or leaves, not only the nearest.
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
  virtual void OnPointerDown(const PointerEvent&) {}
  /// Goes to the pressed object, wherever the pointer is by then.
  virtual void OnPointerUp(const PointerEvent&) {}
  /// Released over the pressed object, and no other object was dragged.
  virtual void OnPointerClick(const PointerEvent&) {}

 protected:
  ~IPointerHandler() = default;
};

class IDragHandler {
 public:
  /// The pointer went down on it or on something inside it.
  virtual void OnDragPossible(const PointerEvent&) {}
  /// False offers a drag in this direction to the handlers further up first.
  virtual bool WantsDrag(Vec2 /*direction*/) const { return true; }
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}

 protected:
  ~IDragHandler() = default;
};

class IDropHandler {
 public:
  virtual void OnDrop(const PointerEvent&) = 0;

 protected:
  ~IDropHandler() = default;
};

class IWheelHandler {
 public:
  virtual void OnWheel(const PointerEvent&) = 0;

 protected:
  ~IWheelHandler() = default;
};

/// A press selects the nearest such object and deselects the one before.
class ISelectHandler {
 public:
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
  /// In every frame while it is selected.
  virtual void OnUpdateSelected() {}

 protected:
  ~ISelectHandler() = default;
};

/// The object of the topmost graphic that takes hits at a screen point; empty if the point is clear of the interface.
Handle<SceneObject> HitTest(Vec2 screen_point);
/// Whether a drag from that screen point along that direction goes to the interface, such as to a list that scrolls
/// that way, rather than to the world behind it.
bool TakesDrag(Vec2 screen_point, Vec2 direction);

/// Turns touches into events at the start of each frame. While none is active the interface takes no input.
class EventSystem : public Component {
  TAVU_REFLECTED(EventSystem);

  /// Pixels that a press must travel to become a drag.
  static constexpr float kDragThreshold = 10;

  /// The active one, or empty.
  static Handle<EventSystem> Current();

  Handle<SceneObject> Selected() const { return selected_; }
  void SetSelected(Handle<SceneObject> object);

  void ProcessInput();

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  struct Pointer {
    PointerEvent event;
    /// From the object hit up to its root.
    std::vector<Handle<SceneObject>> entered;
  };

  void ProcessTouch(const Touch& touch);
  static void MoveTo(Pointer& pointer, Vec2 position);
  static void Hover(Pointer& pointer, Handle<SceneObject> hit);
  void Press(PointerEvent& event);
  static void Drag(PointerEvent& event);
  static void Release(PointerEvent& event);
  void CancelPointers();

  std::map<int, Pointer> pointers_;
  Handle<SceneObject> selected_;
  bool processing_ = false;
};

}  // namespace tavu::gui
