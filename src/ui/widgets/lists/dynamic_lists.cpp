/*
 * Stacks rows of differing heights in a column and sizes the content to the shown ones. A row that
 * has measured itself raises a signal, which leads to `Restack`; that in turn checks whether the
 * scroll bar needs room, and a change of width makes the shown rows measure themselves again.
 * `remeasuring_` keeps the reports of that second round from starting another.
 */
#include "ui/widgets/lists/dynamic_lists.h"

#include "engine/core/reflect.h"
#include "engine/gui/scroll_view.h"
#include "ui/widgets/lists/dynamic_rows.h"

namespace tavu {

TAVU_REFLECT(DynamicHeightList, ImmediateList);
TAVU_REFLECT(UICom_LstIrreg, DynamicHeightList);
TAVU_REFLECT(UICom_LstMess, DynamicHeightList);
TAVU_REFLECT(UICom_LstChat, DynamicHeightList);

void DynamicHeightList::InitNewItem(gui::RectTransform& item) {
  const auto row = item.GetComponentInChildren<IDynamicSize>(Inactive::Include);
  if (!row) return UILogError("a row of a dynamic-height list can't measure itself: " + item.Object().Name());
  // A row that changed its height moves the ones below it too.
  row->onPlaceRow.Add(this, [this](int index) {
    // The index is -1 until the row has read one from its view, and such a report is dropped.
    if (index >= 0) Restack(index, CacheSize() - 1);
  });
  row->onPlaceAllRows.Add(this, [this] { Restack(0, CacheSize() - 1); });
  if (narrowed_ > 0) item.SetWidth(item.Width() - narrowed_);
}

void DynamicHeightList::Restack(int first, int last) {
  if (isV) {
    float top = 0, shown_height = 0;
    // Starts at the top even for a later `first`, as a row's place depends on the heights above
    // it: rows of 100 and 50 with a gap of 10 get their centres at -50 and -135.
    for (int i = 0; i < CacheSize(); ++i) {
      gui::RectTransform& row = *ItemPart(i);
      if (i >= first && i <= last) row.SetAnchoredPosition({origin_size_.x / 2, -top - row.Height() / 2});
      top += row.Height() + vOffset;
      if (i < shown_) shown_height = top;
    }
    rt().SetSize({origin_size_.x, shown_height});
    if (!remeasuring_) FitBesideBar(shown_height);
  }
  onUpdateSize.Raise();
}

void DynamicHeightList::FitBesideBar(float length) {
  const float strip = BarStrip();
  // Narrower rows are only taller, and wider ones only shorter, so the bar stays as it is once they have measured.
  const float wanted = strip > 0 && gui::ScrollView::Overflows(length, ViewSize().y) ? 2 * strip : 0;
  if (wanted == narrowed_) return;
  const float by = wanted - narrowed_;
  narrowed_ = wanted;
  remeasuring_ = true;
  for (int i = 0; i < CacheSize(); ++i) {
    gui::RectTransform& row = *ItemPart(i);
    row.SetWidth(row.Width() - by);
    const auto size = row.GetComponentInChildren<IDynamicSize>(Inactive::Include);
    if (size && i < ShownCount()) size->ResetCon();
  }
  remeasuring_ = false;
  Restack(0, CacheSize() - 1);
}

}  // namespace tavu
