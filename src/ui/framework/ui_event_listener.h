#pragma once

#include <functional>

#include "engine/core/enum_names.h"
#include "engine/gui/events.h"
#include "engine/gui/rect_transform.h"

namespace tavu {

/// Relays its object's pointer and selection events to one callback each: the last to assign it gets them.
class UIEventListener : public Component, public gui::IPointerHandler, public gui::ISelectHandler {
  TAVU_REFLECTED(UIEventListener);

  /// Calls a member function, with or without the object, for as long as its receiver lives.
  class Callback {
   public:
    template <class Receiver, class Method>
    void Set(Receiver* receiver, Method method) {
      call_ = [receiver = Handle<Receiver>(receiver), method]([[maybe_unused]] SceneObject& object) {
        if (!receiver) return;
        if constexpr (std::is_invocable_v<Method, Receiver&, SceneObject&>) {
          std::invoke(method, *receiver, object);
        } else {
          std::invoke(method, *receiver);
        }
      };
    }
    void operator()(SceneObject& object) const {
      if (const auto call = call_) call(object);
    }

   private:
    std::function<void(SceneObject&)> call_;
  };

  /// The object's listener, added if it has none.
  static UIEventListener& Get(SceneObject& object) { return *object.GetOrAddComponent<UIEventListener>(); }

  Callback onClick, onDown, onEnter, onExit, onUp, onSelect, onUpdateSelect;

  void OnPointerEnter(const gui::PointerEvent&) override { onEnter(Object()); }
  void OnPointerExit(const gui::PointerEvent&) override { onExit(Object()); }
  void OnPointerDown(const gui::PointerEvent&) override { onDown(Object()); }
  /// A release that ends a drag makes the object's button skip its click.
  void OnPointerUp(const gui::PointerEvent& event) override;
  void OnPointerClick(const gui::PointerEvent&) override { onClick(Object()); }
  void OnSelect() override { onSelect(Object()); }
  void OnUpdateSelected() override { onUpdateSelect(Object()); }
};

TAVU_ENUM(UIActionType, None, PressDown, MoveEnter, MoveExit, PointerUp, Click);

/// A tab of a drag-swap group: reports what the pointer does to it, and drags a copy of it while pressed.
class UIActionGetter : public Component {
  TAVU_REFLECTED(UIActionGetter);

  Handle<SceneObject> btnObj;

  // Set by the group.
  Handle<gui::RectTransform> dragItemCon;
  int curIdxID = 0;
  int currHolderInsID = 0;
  std::function<void(int tabIndex, UIActionType action)> onCallEvent;

 protected:
  void OnCreated() override;

 private:
  void Update() override;
  void MouseDown();
  void MouseUp();
  void Click() { Report(UIActionType::Click); }
  void Enter(SceneObject& object);
  void Exit() { Report(UIActionType::MoveExit); }
  void BeginDrag();
  void EndDrag();
  void Report(UIActionType action);

  Handle<SceneObject> dragItem_;
};

}  // namespace tavu
