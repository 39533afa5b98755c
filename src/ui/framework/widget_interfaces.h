#pragma once

#include <string>
#include <vector>

#include "engine/core/any_value.h"
#include "engine/core/math.h"
#include "ui/framework/ui_types.h"

/// What a view asks of the components on its slots.
namespace tavu {

class ISelect {
 public:
  virtual void SetSelectState(bool isSelect) = 0;

 protected:
  ~ISelect() = default;
};

/// Something with a caption.
class IName {
 public:
  virtual void SetName(const std::string& name) = 0;

 protected:
  ~IName() = default;
};

class IGroup {
 public:
  virtual void SetSelectIdx(int index) = 0;
  /// The tabs' captions, in order.
  virtual void SetNames(const std::vector<std::string>& names) = 0;

 protected:
  ~IGroup() = default;
};

class IProgress {
 public:
  virtual void SetValue(int cur, int max) = 0;

 protected:
  ~IProgress() = default;
};

class ILst {
 public:
  /// Replaces the content. Gives the instance ids of the item views shown; none while they are still being built.
  virtual std::vector<int> SetItemList(AnyList values) = 0;
  /// Selects the item and scrolls it into view.
  virtual void SetItemFocused(int idx) = 0;
  /// Tells the list its slot.
  virtual void SetObjidOnHolder(int objid) = 0;
  /// Builds now the items that it would build at its next update: one shown after this frame's updates, as a part
  /// that a dialog hid comes back, would draw its first frame empty.
  virtual void BuildPendingItems() {}

 protected:
  ~ILst() = default;
};

/// What `UIList` offers beyond the other lists.
class IGeneralList : public ILst {
 public:
  virtual std::vector<int> SetAppendItemList(AnyList values) = 0;
  /// Gives one value a new one in place; only that item is handed it. False outside the values.
  virtual bool SetItemAt(int index, AnyValue value) = 0;
  /// Moves the scroll content.
  virtual void CheckToSetCon(Vec2 position) = 0;
  virtual std::vector<Handle<SceneObject>> GetPosList() const = 0;

 protected:
  ~IGeneralList() = default;
};

class IFoldList {
 public:
  virtual void SetItemFold(int idx, bool isFold) = 0;

 protected:
  ~IFoldList() = default;
};

class ILoopRoll {
 public:
  virtual void SetInfo(AnyList values) = 0;

 protected:
  ~ILoopRoll() = default;
};

class IButton {
 public:
  /// The coming release ends a drag, so it is no click.
  virtual void SkipNextAction() = 0;

 protected:
  ~IButton() = default;
};

class ISlider {
 public:
  virtual void SetValue(float value) = 0;
  virtual void SetMaxAndMinValue(int max, int min) = 0;

 protected:
  ~ISlider() = default;
};

class IInputField {
 public:
  virtual void SetValue(const std::string& text) = 0;
  virtual void SetLimit(int limit) = 0;
  virtual void SetCaretPosition(int position) = 0;

 protected:
  ~IInputField() = default;
};

class IStateAnimator {
 public:
  /// These two are false if there is nothing to play for the state.
  virtual bool Play(UIStateType state, std::function<void()> onComplete = {}) = 0;
  virtual bool PlayAndDisable(UIStateType state) = 0;
  virtual void Skip(UIStateType state) = 0;
  virtual bool isPlaying() const = 0;

 protected:
  ~IStateAnimator() = default;
};

class IStateVisual {
 public:
  virtual void SetState(UIStateType state) = 0;

 protected:
  ~IStateVisual() = default;
};

class IEfx {
 public:
  virtual void Play() = 0;

 protected:
  ~IEfx() = default;
};

}  // namespace tavu
