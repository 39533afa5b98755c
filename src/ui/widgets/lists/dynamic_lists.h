#pragma once

#include "ui/widgets/lists/fixed_lists.h"

namespace tavu {

/// A column of rows that measure themselves (dynamic_rows.h); it stacks them as they report.
class DynamicHeightList : public ImmediateList {
  TAVU_REFLECTED(DynamicHeightList);

  void CheckToSetCon(Vec2 position) { MoveContent(position); }

 protected:
  void InitNewItem(gui::RectTransform& item) override;
  bool OpensItems() const override { return false; }

 private:
  /// Places the rows from `first` to `last` and resizes the content.
  void Restack(int first, int last);
  /// While the rows are longer than the view, so that its bar shows, they leave its strip on both sides, as they stand
  /// in the content's middle, and measure themselves again at that width.
  void FitBesideBar(float length);

  /// How much narrower than their template the rows are.
  float narrowed_ = 0;
  bool remeasuring_ = false;
};

/// For `UIDynamicTxt` rows.
class UICom_LstIrreg : public DynamicHeightList {
  TAVU_REFLECTED(UICom_LstIrreg);
};

/// For `UIDynamicCon` rows.
class UICom_LstMess : public DynamicHeightList {
  TAVU_REFLECTED(UICom_LstMess);
};

/// For `UIDynamicChatPanel` rows.
class UICom_LstChat : public DynamicHeightList {
  TAVU_REFLECTED(UICom_LstChat);
};

}  // namespace tavu
