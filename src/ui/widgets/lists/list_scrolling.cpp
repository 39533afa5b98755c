/*
 * Ties a list to its scroll view and moves the content within it, to bring an item to the middle
 * or to page by one item. `EnsureBound` does the wiring once, and the positions rely on the view
 * it finds and measures. `FocusItem` and the paging buttons share `cur_show_min_idx_`, so paging
 * goes on from the item last focused. Later items come into view as the content moves to negative
 * x across, or to positive y down.
 */
#include <utility>
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/gui/image.h"
#include "engine/gui/scroll_view.h"
#include "ui/framework/ui_event_listener.h"
#include "ui/widgets/lists/ui_list.h"

namespace tavu {

TAVU_REFLECT(UIScrollFixed, UIActionBase, isShowScrollbar);

// The bars read these flags only when `SetScrollbarVisibility` runs, so a change after the start
// needs that call again to reach them.
void UIScrollFixed::SetScrollDirection(UIScrollViewDir direction) {
  const auto view = GetComponent<gui::ScrollView>();
  if (!view) return;
  view->horizontal = direction == UIScrollViewDir::UV || direction == UIScrollViewDir::U;
  view->vertical = direction == UIScrollViewDir::UV || direction == UIScrollViewDir::V;
}

void UIScrollFixed::SetScrollbarVisibility() {
  if (const auto background = GetComponent<gui::Image>()) background->SetEnabled(isShowScrollbar);
  const auto view = GetComponent<gui::ScrollView>();
  if (!view) return;
  const auto show = [&](Handle<gui::Scrollbar> bar, bool scrolls) {
    // A bar whose object is already inactive is left as it is.
    if (!bar || !bar->Object().ActiveSelf()) return;
    if (const auto track = bar->GetComponent<gui::Image>()) track->SetEnabled(isShowScrollbar && scrolls);
    if (bar->handle) bar->handle->Object().SetActive(isShowScrollbar && scrolls);
  };
  show(view->horizontal_scrollbar, view->horizontal);
  show(view->vertical_scrollbar, view->vertical);
}

// Also run by the first filling, which may come while the list has never been shown.
void ListBase::EnsureBound() {
  if (std::exchange(bound_, true)) return;
  rows = std::max(rows, 1);
  columns = std::max(columns, 1);
  // The view must be found before it is measured, as `ViewSize` falls back to the list's own size
  // without one.
  BindScrollView();
  MeasureView();
  if (IsStatic()) return;
  if (scrollView && btnPrev && btnNext) {
    UIEventListener::Get(*btnPrev).onClick.Set(this, &ListBase::Prev);
    UIEventListener::Get(*btnNext).onClick.Set(this, &ListBase::Next);
  }
  if (!embedLst) return;
  embedLst->onUpdateSize.Add(this, &ListBase::EmbeddedResized);
  embedLst->host_ = Handle<ListBase>(this);
  // It is placed from this list's top left corner, and a rectangle stretched over this one would change with it.
  gui::RectTransform& embedded = embedLst->rt();
  // Read before the anchors change, since the size of a stretched rectangle depends on them.
  const Vec2 size = embedded.Size();
  embedded.SetAnchors({0, 1}, {0, 1});
  embedded.SetPivot({0, 1});
  // The length along the scroll starts at 0 and the other side is kept: in a vertical list, 300 by
  // 500 becomes 300 by 0.
  embedded.SetSize({isU ? 0 : size.x, isV ? 0 : size.y});
}

void ListBase::BindScrollView() {
  const Handle<SceneObject> above = Object().Parent() ? Object().Parent()->Parent() : nullptr;
  if (!scrollView && above && above->GetComponent<gui::ScrollView>()) scrollView = above;
  if (!scrollView) return;
  using enum UIScrollViewDir;
  const UIScrollViewDir direction = IsStatic() ? (isVRoll4Static ? V : isURoll4Static ? U : None) : isU ? U : V;
  UIScrollFixed& fixed = *scrollView->GetOrAddComponent<UIScrollFixed>();
  // A loaded list with neither direction leaves the view's own settings alone, while a static one
  // with neither turns both off.
  if (IsStatic() || isU || isV) fixed.SetScrollDirection(direction);
}

Vec2 ListBase::ViewSize() const {
  return scrollView ? scrollView->GetComponent<gui::RectTransform>()->Size() : rt().Size();
}

void ListBase::MeasureView() {
  origin_size_ = ViewSize();
  if (scrollView && !IsStatic()) rt().SetSize(origin_size_);
}

void ListBase::MoveContent(Vec2 position) {
  if (!scrollView) return;
  // Stopped first, or what is left of a fling would carry the content on from its new place.
  if (const auto view = scrollView->GetComponent<gui::ScrollView>()) view->StopMovement();
  rt().SetAnchoredPosition(position);
}

float ListBase::GetConPosByItemIdx(int idx) const {
  const auto item = ItemPart(std::min(idx, shown_ - 1));
  if (idx == 0 || !item) return 0;
  const int axis = isV ? 1 : 0;
  // Half a view before the item's centre puts it in the middle, and the clamp keeps the content's
  // ends at the view's edges: a centre at 950 in a view of 600 and content of 2000 gives 650,
  // within 0 to 1400.
  return Clamp(std::abs(item->AnchoredPosition()[axis]) - origin_size_[axis] / 2, 0.0f,
               rt().Size()[axis] - origin_size_[axis]);
}

float ListBase::GetConPosByItemIdx4Static(int idx) const {
  const auto item = ItemPart(idx);
  if (idx == 0 || !item || (!isVRoll4Static && !isURoll4Static)) return 0;
  const int axis = isVRoll4Static ? 1 : 0;
  const float half_view = ViewSize()[axis] / 2;
  // The local position, as items laid out by a template are anchored anywhere.
  const float distance = std::abs(item->GetTransform().LocalPosition()[axis]);
  return Clamp(distance - half_view, 0.0f, std::max(0.0f, rt().Size()[axis] - half_view));
}

void ListBase::FocusItem(int idx, bool only_if_larger) {
  // Set before the early returns, so that the selection and the paging index follow even where
  // nothing scrolls.
  cur_show_min_idx_ = idx;
  UpdateItemSelectedState(idx);
  if (!scrollView || (!isU && !isV)) return;
  const int axis = isV ? 1 : 0;
  if (only_if_larger && !gui::ScrollView::Overflows(rt().Size()[axis], ViewSize()[axis])) return;
  const float offset = IsStatic() ? GetConPosByItemIdx4Static(idx) : GetConPosByItemIdx(idx);
  MoveContent(isV ? Vec2(0, offset) : Vec2(-offset, 0));
}

bool ListBase::CanPageBack() const { return isU ? rt().AnchoredPosition().x < 0 : rt().AnchoredPosition().y > 0; }

bool ListBase::CanPageOn() const {
  if (isU) return -rt().AnchoredPosition().x < (shown_ - 1) * itemWidth - ViewSize().x;
  return rt().AnchoredPosition().y < (shown_ - 1) * itemHeight - ViewSize().y;
}

void ListBase::CheckPrevNextBtnVisble() {
  if ((!btnPrev && !btnNext) || !scrollView || (!isU && !isV)) return;
  const bool overflows = isU ? ViewSize().x < shown_ * itemWidth : ViewSize().y < shown_ * itemHeight;
  if (btnPrev) btnPrev->SetActive(overflows && CanPageBack());
  if (btnNext) btnNext->SetActive(overflows && CanPageOn());
}

void ListBase::Next(SceneObject& pressed) {
  LogInfo("====== TavuUI-UN ===> list press btnNext: " + pressed.Name());
  if (!CanPageOn()) return;
  // Whether a page is left depends on where the content stands, but the step counts from the
  // index, not from where a drag left the content.
  cur_show_min_idx_ = std::min(cur_show_min_idx_ + 1, shown_);
  if (cur_show_min_idx_ < shown_) MoveCon();
}

void ListBase::Prev(SceneObject& pressed) {
  LogInfo("====== TavuUI-UN ===> list press btnPrev: " + pressed.Name());
  if (!CanPageBack()) return;
  cur_show_min_idx_ = std::max(cur_show_min_idx_ - 1, 0);
  MoveCon();
}

void ListBase::MoveCon() {
  if (isU) return MoveContent({-cur_show_min_idx_ * itemWidth, 0});
  // Puts the item's leading edge at the start of the view, not its middle as `FocusItem` does:
  // index 3 at a height of 120 gives 360.
  if (isV) MoveContent({0, cur_show_min_idx_ * itemHeight});
}

}  // namespace tavu
