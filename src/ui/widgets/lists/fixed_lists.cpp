/*
 * Fills lists whose items all exist at once: missing items are loaded, `Arrange` places them, they
 * open, and then they get their values. The kinds of list differ mainly in `Arrange`. A click on a
 * folding item flips its look first and then reports its index and new state to the holder that
 * hosts the list; `SetItemFold` folds the other items and moves those after it.
 */
#include "ui/widgets/lists/fixed_lists.h"

#include <algorithm>

#include "engine/core/reflect.h"
#include "engine/gui/button.h"
#include "engine/gui/canvas.h"
#include "ui/framework/ui_hub.h"

namespace tavu {

TAVU_REFLECT(ImmediateList, ListBase);
TAVU_REFLECT(UICom_LstStatic, ImmediateList);
TAVU_REFLECT(UICom_LstMid, ImmediateList, wideGap);
TAVU_REFLECT(UICom_LstFold, ImmediateList);
TAVU_REFLECT(UILstFolder, Component, foldRef, unfoldRef, isDefaultFold, btnFold, btnUnfold, foldObjs, unfoldObjs);

std::vector<int> ImmediateList::SetItemList(AnyList values) {
  BeginFill();
  shown_ = static_cast<int>(values.size());
  if (IsStatic()) shown_ = ShownCount();
  LoadItems(shown_);
  Arrange();
  // Every item opens, those past the values too, which the showing then hides again.
  for (int i = 0; OpensItems() && i < CacheSize(); ++i) OpenItem(i, false);
  ShowValues(values);
  return EndFill(shown_);
}

void UICom_LstMid::Arrange() {
  if (isU && wideGap >= 0) {
    constexpr float kPhoneWidth = 720;
    const Handle<gui::Canvas> canvas = gui::Canvas::RootOf(Object());
    // Kept before `uOffset` is first overwritten, so that the template's gap comes back once the
    // canvas is 720 wide or less.
    if (!narrow_gap_) narrow_gap_ = uOffset;
    uOffset = canvas && canvas->GetRect().Width() > kPhoneWidth ? wideGap : *narrow_gap_;
  }
  // In a view that scrolls, a row wider than the view starts at its edge and scrolls, its items at their own size.
  if (isU && scrollView) {
    // Five items of 100 with gaps of 10 want 540: a rectangle 400 wide grows to that, one of 600
    // stays.
    const float wanted = static_cast<float>(shown_) * itemWidth + static_cast<float>(std::max(shown_ - 1, 0)) * uOffset;
    rt().SetSize({std::max(origin_size_.x, wanted), origin_size_.y});
  }
  for (int i = 0; (isU || isV) && i < CacheSize(); ++i) {
    const Vec2 in_column(origin_size_.x / 2, -itemHeight / 2 - (itemHeight + vOffset) * i);
    ItemPart(i)->SetAnchoredPosition(isU ? Vec2(CentredX(i), -origin_size_.y / 2) : in_column);
  }
}

// Folding comes first, so that no item left open adds its length to the new layout.
std::vector<int> UICom_LstFold::SetItemList(AnyList values) {
  ResetAllFolders();
  return ImmediateList::SetItemList(std::move(values));
}

void UICom_LstFold::ResetAllFolders() {
  for (int i = 0; i < CacheSize(); ++i) {
    if (const auto folder = ItemPart<UILstFolder>(i)) folder->SetFoldState(true);
  }
}

void UICom_LstFold::Arrange() {
  // An unfolded item lengthens the lines, which may then need the scroll bar.
  float unfolded = 0;
  for (int i = 0; i < CacheSize(); ++i) {
    if (const auto folder = ItemPart<UILstFolder>(i); folder && !folder->IsFolded()) unfolded += folder->GetDelta().y;
  }
  UpdateSize(shown_, unfolded);
  for (int i = 0; (isU || isV) && i < CacheSize(); ++i) ItemPart(i)->SetAnchoredPosition(CellPosition(i, isV));
}

// `Arrange` runs before the shift, so it starts from the folded places and repeated calls don't
// add up. Items are placed by their centre: if unfolding adds 60 to the height, the item itself
// moves down by 30 and those after it by 60.
void UICom_LstFold::SetItemFold(int idx, bool isFold) {
  const auto folder = ItemPart<UILstFolder>(idx);
  if (!folder) return;
  ResetAllFolders();
  folder->SetFoldState(isFold);
  Arrange();
  if (isFold) return;
  const Vec2 delta = folder->GetDelta();
  GrowBy(delta);
  for (int i = idx; i < CacheSize(); ++i) {
    ItemPart(i)->SetAnchoredPosition(ItemPart(i)->AnchoredPosition() - (i == idx ? delta / 2.0f : delta));
  }
}

void UILstFolder::OnCreated() {
  if (!foldRef || !unfoldRef) {
    const auto view = GetComponent<UIHolder>();
    return UILogError(
        fmt::format("{}{}", EnumName(view ? view->typeID : UIPanelType::None),
                    foldRef ? "no reference find for list unfolder item!" : "no reference find for list folder item!"));
  }
  SetFoldState(isDefaultFold);
  if (!btnFold) return;
  btnFold->GetOrAddComponent<gui::Button>()->on_click.Add(this, &UILstFolder::FoldOrUnfold);
  // A button that serves both ways is hooked up once, as two calls per click would undo each
  // other.
  if (!btnUnfold || btnUnfold == btnFold) return;
  btnUnfold->GetOrAddComponent<gui::Button>()->on_click.Add(this, &UILstFolder::FoldOrUnfold);
}

// With a reference missing, unfolding adds no length.
Vec2 UILstFolder::GetDelta() const { return foldRef && unfoldRef ? unfoldRef->Size() - foldRef->Size() : Vec2(0); }

void UILstFolder::SetFoldState(bool isFold) {
  folded_ = isFold;
  for (const Handle<SceneObject>& object : foldObjs) {
    if (object) object->SetActive(isFold);
  }
  for (const Handle<SceneObject>& object : unfoldObjs) {
    if (object) object->SetActive(!isFold);
  }
}

// The look has already changed when the host is told, so `folded_` is the new state. Without a
// view or a host, the look is all that changes.
void UILstFolder::FoldOrUnfold() {
  SetFoldState(!folded_);
  const auto view = GetComponent<UIHolder>();
  if (const Handle<UIHolder> host = view ? UIHub::GetHolder(view->parentHolderInsID) : nullptr) {
    host->SetListFold(view->hostLstObjid, view->curIdxInList, folded_);
  }
}

}  // namespace tavu
