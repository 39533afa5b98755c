#include "ui/widgets/lists/dynamic_lists.h"

#include "engine/core/reflect.h"
#include "ui/widgets/lists/dynamic_rows.h"

namespace tavu {

TAVU_REFLECT(DynamicHeightList, ImmediateList);
TAVU_REFLECT(UICom_LstIrreg, DynamicHeightList);
TAVU_REFLECT(UICom_LstMess, DynamicHeightList);
TAVU_REFLECT(UICom_LstChat, DynamicHeightList);

void DynamicHeightList::InitNewItem(gui::RectTransform& item) {
  const auto row = item.GetComponentInChildren<IDynamicSize>(Inactive::Include);
  if (!row) return UILogError("a row of a dynamic-height list can't measure itself: " + item.Object().Name());
  row->onPlaceRow.Add(this, [this](int index) { Restack(index, index); });
  row->onPlaceAllRows.Add(this, [this] { Restack(0, CacheSize() - 1); });
}

void DynamicHeightList::Restack(int first, int last) {
  if (isV) {
    float top = 0, shown_height = 0;
    for (int i = 0; i < CacheSize(); ++i) {
      gui::RectTransform& row = *ItemPart(i);
      if (i >= first && i <= last) row.SetAnchoredPosition({origin_size_.x / 2, -top - row.Height() / 2});
      top += row.Height() + vOffset;
      if (i < shown_) shown_height = top;
    }
    rt().SetSize({origin_size_.x, shown_height});
  }
  onUpdateSize.Raise();
}

}  // namespace tavu
