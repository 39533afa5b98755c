#pragma once

#include "ui/widgets/lists/list_base.h"

namespace tavu {

/// The general list. It builds its items over several frames and then tells its panel, unless `delayInitial` is off.
class UIList : public ListBase, public IGeneralList {
  TAVU_REFLECTED(UIList);

  std::vector<int> SetItemList(AnyList values) override;
  std::vector<int> SetAppendItemList(AnyList values) override;
  bool SetItemAt(int index, AnyValue value) override;
  void SetItemFocused(int idx) override { FocusItem(idx, isDynamic); }
  void SetObjidOnHolder(int objid) override { objid_on_holder_ = objid; }
  void CheckToSetCon(Vec2 position) override { MoveContent(position); }
  void BuildPendingItems() override;
  std::vector<Handle<SceneObject>> GetPosList() const override { return posStaticList; }

  /// The cached item, loading as many as that takes; empty if one can't be loaded.
  Handle<SceneObject> GetSonItem(int index);
  /// Staggers the items' closing; call it just before the panel closes.
  void UpdateAnimationInterval();
  void SkipItemsAnimation(UIStateType state);
  /// Closes and drops every item.
  void ClearCacheGameObjects();
  /// Hides those that have no value.
  void HideCacheGameObjects();
  /// Whether items given to it are still being built, a frame's share at a time.
  bool IsBuilding() const { return init_job_running_; }

  bool isDynamic = true;
  /// Items take the positions of `posStaticList`.
  bool isUseStaticPos = false;
  bool isUCenterAlign = false;
  bool isForceReloadItems = false;
  bool delayInitial = true;
  /// The real seconds that a frame may spend on building items.
  float InitJobInterval = 0.015f;

  /// Lists slice their building by the real clock even while the date is stepped, where they otherwise build a
  /// whole list in one frame so that runs repeat: benchmarks measure the frames that a player sees.
  static inline bool sliceOnSteppedDate = false;
  /// Benchmarks set a clock of the thread's CPU time, by which the lists add up the time of their shares.
  static inline double (*sliceClock)() = nullptr;
  /// The CPU seconds that this thread has spent building the items of lists a frame's share at a time, by
  /// `sliceClock`, and how many such shares there were: a benchmark tells a frame's own work from the lists'.
  struct Slices {
    double cpuSeconds = 0;
    long count = 0;
  };
  static const Slices& SlicesSoFar();

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  bool IsStatic() const override { return !isDynamic; }
  void Relayout() override;

 private:
  void Update() override;

  int ValueCount() const { return static_cast<int>(values_.size()); }
  /// Shows the values from that index on.
  std::vector<int> Fill(int from);
  void InitJob();
  void InitJobUpdate();
  /// Builds a frame's share of the items; true once every item is built.
  bool BuildShare();
  /// Tells the panel's view-model which items it must close.
  void KeepItemsOnHost() const;
  void ArrangeItem(int index);
  void Resize();

  AnyList values_;
  bool init_job_running_ = false;
  int init_index_ = 0;
};

/// An endless upward ticker made of two copies of one list, which stands still while the list fits.
class UILoopRoll : public Component, public ILoopRoll {
  TAVU_REFLECTED(UILoopRoll);

  void SetInfo(AnyList values) override;

  /// Units a frame.
  int speed = 3;
  /// Only fills the lists.
  bool isUorV = false;
  Handle<UIList> lst1, lst2;

 protected:
  void OnCreated() override;

 private:
  void Update() override;
  /// Both copies at their starting places, the second shown only while a copy is taller than the roll.
  void Place();

  float list_height_ = 0;
  float view_height_ = 0;
  bool rolling_ = false;
};

}  // namespace tavu
