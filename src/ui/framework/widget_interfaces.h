#pragma once

#include <string>
#include <vector>

#include "engine/core/any_value.h"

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

 protected:
  ~ILst() = default;
};

class IEfx {
 public:
  virtual void Play() = 0;

 protected:
  ~IEfx() = default;
};

}  // namespace tavu
