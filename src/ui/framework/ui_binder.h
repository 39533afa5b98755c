#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ordered_map.h"
#include "ui/framework/panel_catalogue.h"
#include "ui/framework/ui_updater.h"

namespace tavu {

class IModelCamera;
class IUI3DModel;

/// The base of every view-model (docs/adding-a-panel.md). It needs no constructor: `typID` and `insID` are set before
/// `OnAwake`. When its view ends, its handles empty and its listeners and routines stop; `RefTo(this)` outlasts that.
class UIBinder : public UIUpdater, public Tracked, public std::enable_shared_from_this<UIBinder> {
 public:
  ~UIBinder() override = default;

  UIPanelType typID = UIPanelType::None;

  // In the order of a panel's life. A pooled view keeps its view-model, which wakes and starts again but never ends.

  virtual void OnAwake() {}
  virtual void OnEnable() {}
  /// Before the first frame, so later than the opener's own calls; for a pooled view, within `LoadUI`.
  virtual void OnStart() {}
  /// A list or son-item slot hands over the data to show.
  virtual void OnStart(const AnyValue& /*info*/) {}
  /// The opening animation has ended.
  virtual void OnOpen() {}
  virtual void OnListInited(int /*objId*/) {}
  virtual void OnUpdate() {}
  /// The back key or a tap on the dialog's background. Nothing here; see `ClosableBinder`.
  virtual void OnBtnClose() {}
  virtual void OnUnbindEvents() {}
  virtual void OnEnd() {}
  /// A list cell whose every value sets all that it and the views inside it show, and whose `OnEnd` (and theirs)
  /// puts back the fields that a fill doesn't set: a closing list then parks it for the next list of its template
  /// (`CellPark`), keeping its view-model and the views inside it.
  virtual bool RefillsWholly() const { return false; }

  /// Closes its own panel.
  void Close() const;

  // The view's; `kNoId` when it isn't an item or is gone.
  int curIdxInList() const;
  int hostLstObjid() const;
  int hostHolderInsID() const;

  /// Shows one item panel for each value. Gives their instance ids, unless the list builds them over several frames.
  template <class Range>
  std::vector<int> onUpdateLst(int slot, const Range& values) {
    return onUpdateLst(slot, ToAnyList(values));
  }
  std::vector<int> onUpdateLst(int slot, AnyList values);
  template <class Range>
  std::vector<int> AppendLst(int slot, const Range& values) {
    return AppendLst(slot, ToAnyList(values));
  }
  std::vector<int> AppendLst(int slot, AnyList values);
  /// Gives the list's value at that index a new one, and only its item panel is handed it. False outside the values.
  bool onUpdateLstItem(int slot, int index, AnyValue value);
  template <class Range>
  void onUpdateLoopRoll(int slot, const Range& values) {
    onUpdateLoopRoll(slot, ToAnyList(values));
  }
  void onUpdateLoopRoll(int slot, AnyList values);
  /// Loads the slot's item panel once and hands it the item. Gives its instance id.
  int onUpdateSonItem(int slot, const AnyValue& item);

  /// 3D previews, which end with the panel. The first two give the stage's object.
  Handle<SceneObject> onUpdateRImgByT(int slot, const AnyValue& data, const std::string& assetName);
  Handle<SceneObject> onUpdateRImgByID(int slot, int typid, const std::string& assetName);
  Handle<IModelCamera> updateRImg(int slot, int modelID);
  /// Shows or hides its previews and those of all its children.
  void Toggle3DModel(bool show);

  /// Closes the child panels and ends the previews.
  void OnEndSon();
  void OnEndBinder();
  /// Ends the previews, which a parked cell does while it keeps its son items and lists.
  void EndPreviews();

  /// The instance ids of its children: list items by slot, son items and child panels.
  OrderedMap<int, std::vector<int>> lstItems;
  std::vector<int> sonItems;
  std::vector<int> sonGenerals;
  std::vector<Handle<IUI3DModel>> models3D;

 private:
  friend class UIHolder;

  std::vector<int> ChildIds() const;
  void KeepPreview(Handle<IUI3DModel> preview);
  Handle<SceneObject> KeepStage(Handle<SceneObject> stage);
};

/// A panel that the back key and a tap on its background close.
class ClosableBinder : public UIBinder {
 public:
  void OnBtnClose() override { Close(); }
};

/// An item panel that shows one `T`, such as a `Ref<Item>` or an `int`.
template <class T>
class ItemBinder : public UIBinder {
 public:
  using UIBinder::OnStart;
  void OnStart(const AnyValue& info) final {
    data = info.As<T>();
    Refresh();
  }
  /// Shows `data`.
  virtual void Refresh() = 0;

  T data{};
};

}  // namespace tavu
