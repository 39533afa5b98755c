#include "ui/widgets/lists/list_base.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/gui/layout.h"
#include "engine/gui/scroll_view.h"
#include "shell/while_alive.h"
#include "ui/framework/module_asset.h"
#include "ui/framework/ui_asset.h"
#include "ui/framework/ui_hub.h"
#include "ui/framework/ui_linker.h"
#include "ui/widgets/lists/ui_list.h"
#include "ui/widgets/ui_adapt_screen.h"
#include "ui/widgets/ui_state_animator.h"

namespace tavu {
namespace {

/// Between the cells and a list's scroll bar, so that the bar stands clear of their frames.
constexpr float kBarGap = 4;

/// A line short of its view's end by no more than this counts as whole, as the scroll bar counts it as fitting.
constexpr float kUnitSlack = 0.5f;

/// By how much the view is wider than on the screen that its layout is made for: what it gains as its parents stretch
/// with the canvas, less what a greatest width holds back.
float WiderThanLaidOut(const gui::RectTransform& view) {
  const Handle<UIAdaptScreen> adapt = UIAdaptScreen::Instance();
  const gui::RectTransform* canvas = adapt ? gui::RectTransform::Of(adapt->Object()) : nullptr;
  if (!canvas) return 0;
  std::vector<const gui::RectTransform*> below_canvas;
  for (const gui::RectTransform* rect = &view; rect != canvas;) {
    below_canvas.push_back(rect);
    const Handle<SceneObject> parent = rect->Object().Parent();
    rect = parent ? gui::RectTransform::Of(*parent) : nullptr;
    // Not on the interface's canvas: only the canvas's growth is known.
    if (!rect) return std::max(0.0f, canvas->Width() - adapt->referenceResolution.x);
  }
  float width = adapt->referenceResolution.x;
  for (auto rect = below_canvas.rbegin(); rect != below_canvas.rend(); ++rect) {
    width = (*rect)->SizeDelta().x + width * ((*rect)->AnchorMax().x - (*rect)->AnchorMin().x);
    if ((*rect)->MaxWidth() > 0) width = std::min(width, (*rect)->MaxWidth());
  }
  return std::max(0.0f, view.Width() - width);
}

}  // namespace

TAVU_REFLECT(ListBase, UIActionBase, scrollView, itemPanelType, itemPanelPrefab, isU, isV, rows, columns, fitColumns,
             keepMiddle, uOffset, vOffset, itemWidth, itemHeight, offsetEdge, gameObjList, posStaticList, isPosByFocus,
             followRows, wholeLines, btnPrev, btnNext, whileEmpty, whileFilled, embedLst, embedOffset, interval4Anim,
             delay4Anim, group4Anim, isStillShow, isURoll4Static, isVRoll4Static);

void ListBase::BeginFill() {
  EnsureBound();
  // A panel may be created before it has the parent that gives it its size.
  if (!filled_) MeasureView();
  filled_ = true;
}

bool ListBase::LoadItems(int count) {
  while (CacheSize() < count) {
    // Loaded on the canvas: under a hidden list its view would not wake in time for its value.
    const Handle<SceneObject> item = LoadItem();
    if (!item) {
      UILogError("Don't forget to set list item reference with prefab name: " + itemPanelPrefab);
      return false;
    }
    item->SetName(fmt::format("{}{}", EnumName(itemPanelType), CacheSize()));
    item->SetParent(&Object(), Keep::Local);
    item->SetLayer(Object().Layer());
    item->GetTransform().SetLocalScale(Vec3(1));
    gui::RectTransform& rect = *item->GetOrAddComponent<gui::RectTransform>();
    Vec2 size = rect.Size();
    if (rect.AnchorMin().x != rect.AnchorMax().x) {
      stretched_ = true;
      stretch_delta_ = rect.SizeDelta().x;
      size.x = LaidOutWidth() / columns + stretch_delta_;
      if (itemWidth <= 0 || itemHeight <= 0) width_follows_lines_ = true;
    }
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot(Vec2(0.5f));
    rect.SetSize(size);
    rect.SetAnchoredPosition({0, 0});
    gameObjList.push_back(item);
    InitNewItem(rect);
  }
  return true;
}

Handle<SceneObject> ListBase::ItemTemplate() {
  if (!itemTemplate_ || itemTemplateFrame_ != Time::FrameCount()) {
    itemTemplateName_ = UILinker::ChildTemplateName(itemPanelType, itemPanelPrefab);
    itemTemplate_ = itemTemplateName_.empty() ? nullptr : Module_Asset::GetTemplateRef(itemTemplateName_);
    itemTemplateFrame_ = Time::FrameCount();
  }
  return itemTemplate_;
}

Handle<SceneObject> ListBase::LoadItem() {
  const Handle<SceneObject> original = ItemTemplate();
  if (itemTemplateName_.empty()) return {};
  return Module_Asset::LoadTemplate(original, itemTemplateName_, UIAsset::Instance()->root_UI);
}

float ListBase::LinesLength(int lines) {
  if (lines <= 0) return 0;
  float height = itemHeight;
  if (height <= 0) {
    const Handle<SceneObject> original = ItemTemplate();
    height = original ? gui::RectTransform::Of(*original)->Height() : 0;
  }
  return static_cast<float>(lines) * (height + vOffset) - vOffset;
}

void ListBase::InitNewItem(gui::RectTransform& item) {
  if (itemWidth > 0 && itemHeight > 0) return item.SetSize({itemWidth, itemHeight});
  itemWidth = item.Width();
  itemHeight = item.Height();
}

bool ListBase::StaggerItem(int index, bool closing_too) {
  const auto animator = ItemPart<UIStateAnimator>(index);
  if (!animator) return false;
  const float scale = Time::Scale() == 0 ? 1 : Time::Scale();
  const float turn = index * interval4Anim * scale + Time::Delta();
  if (GroupsItemClips()) animator->current_group_filter = group4Anim;
  animator->SetStateParams(UIStateType::Open, turn + delay4Anim * scale);
  if (closing_too) animator->SetStateParams(UIStateType::Close, turn);
  return true;
}

void ListBase::OpenItem(int index, bool closing_too) {
  if (const auto view = ItemPart<UIHolder>(index); StaggerItem(index, closing_too) && view) view->OnOpen();
}

void ListBase::ShowItem(int index, bool show) {
  if (!IsStatic() || !isStillShow) UIHub::ToggleItem(gameObjList[index], show);
}

void ListBase::ParkItems(int from) {
  for (int i = from; i < CacheSize(); ++i) {
    ShowItem(i, false);
    if (const auto view = ItemPart<UIHolder>(i)) view->curIdxInList = kNoId;
  }
}

void ListBase::HandOver(int index, const AnyValue& value) {
  if (const auto visual = ItemPart<UIStateVisual>(index)) visual->SetSelectedStateGoes(false);
  const auto view = ItemPart<UIHolder>(index);
  if (!view) {
    return UILogWarning(fmt::format(
        "Don't forget to add UIHolder to the list component on the panel with holder id: {}", hostHolderInsID));
  }
  view->curIdxInList = index;
  view->hostLstObjid = objid_on_holder_;
  view->parentHolderInsID = hostHolderInsID;
  view->onCallEvent4List = WhileAlive(this, [this](int used, const UIEventArgs&) { UpdateItemSelectedState(used); });
  UILinker::SetHolderItemInfo(view->insID, value);
}

void ListBase::ShowValues(const AnyList& values, int from) {
  ParkItems(from);
  for (int i = from; i < ShownCount(); ++i) ShowItem(i, true);
  for (int i = from; i < ShownCount() && i < std::ssize(values); ++i) HandOver(i, AnyValue(values[i]));
}

std::vector<int> ListBase::EndFill(int count) {
  if (!isPosByFocus) MoveContent({0, 0});
  CheckPrevNextBtnVisble();
  Object().SetActive(count > 0);
  if (whileEmpty) whileEmpty->SetActive(count == 0);
  if (whileFilled) whileFilled->SetActive(count > 0);
  std::vector<int> ids;
  for (int i = 0; i < ShownCount(); ++i) {
    if (const auto view = ItemPart<UIHolder>(i)) ids.push_back(view->insID);
  }
  return ids;
}

void ListBase::UpdateItemSelectedState(int idx) {
  for (int i = 0; i < ShownCount(); ++i) {
    if (const auto visual = ItemPart<UIStateVisual>(i)) visual->SetSelectedStateGoes(i == std::min(idx, shown_ - 1));
  }
}

void ListBase::FitColumns(int count) {
  line_columns_ = columns;
  line_gap_ = -1;
  if (!fitColumns || columns < 2 || count < 1 || stretched_ || IsStatic() || itemWidth <= 0) return;
  // The gap that the template's count leaves on the screen that the layout is made for, where the view is narrower
  // by what it has grown since. A view that doesn't grow, such as one held to a greatest width, so keeps its count.
  const float width = LaidOutWidth();
  const gui::RectTransform* view = scrollView ? gui::RectTransform::Of(*scrollView) : &rt();
  const float gap = (width - WiderThanLaidOut(*view) - itemWidth * columns) / (columns + 1);
  if (gap <= 0) return;
  const int fit = static_cast<int>((width - gap) / (itemWidth + gap) + 0.001f);
  if (fit <= columns) return;
  // A full line spreads over the width; a shorter one stands in the middle with the same gaps.
  line_columns_ = std::min(fit, count);
  line_gap_ = (width - itemWidth * fit) / (fit + 1);
}

Vec2 ListBase::CellPosition(int index, bool vertical) const {
  const Vec2 cell(itemWidth, itemHeight);
  const int along = vertical ? 1 : 0, across = 1 - along;
  const int per_line = vertical ? LineColumns() : rows;
  const int line = index / per_line, place = index % per_line;
  const float room = vertical ? LaidOutWidth() : origin_size_.y;
  const float spare = (room - cell[across] * per_line) / (per_line + 1);
  Vec2 centre = cell / 2.0f;
  centre[along] += offsetEdge[along] + (cell[along] + (vertical ? vOffset : uOffset)) * line;
  if (vertical && line_gap_ > 0) {
    const float first = (room - cell.x * per_line - line_gap_ * (per_line - 1)) / 2;
    centre.x += first + (line_gap_ + cell.x) * place;
  } else {
    centre[across] += spare * (place + 1) + cell[across] * place;
  }
  if (vertical) centre.x += LaidOutLeft();
  return {centre.x, -centre.y};
}

float ListBase::LaidOutLeft() const { return width_follows_lines_ && keepMiddle ? bar_strip_ / 2 : 0; }

float ListBase::CentredX(int index) const {
  // Whole steps of a cell and its gap from the middle: an even row's middle falls in the gap between its middle two.
  return rt().Width() / 2 + (static_cast<float>(index) - static_cast<float>(shown_ - 1) / 2) * (itemWidth + uOffset);
}

void ListBase::UpdateSize(int count, float growing) {
  const float strip_before = bar_strip_, wanted_before = bar_wanted_;
  const bool was_sizing = std::exchange(sizing_, true);
  bar_strip_ = 0;
  SizeLines(count);
  // The bar shows only while the lines are longer than the view. Then the cells share the width left of it, which
  // may hold fewer a line, so the lines grow and still need it.
  bar_wanted_ = WantedStrip(growing);
  if (bar_wanted_ > 0) {
    // Cells of a width of their own keep it: the strip takes no more than their gaps leave.
    const float gaps = origin_size_.x - itemWidth * static_cast<float>(columns);
    bar_strip_ = width_follows_lines_ || itemWidth <= 0 ? bar_wanted_ : std::clamp(gaps, 0.0f, bar_wanted_);
    if (width_follows_lines_ && keepMiddle) bar_strip_ *= 2;
  }
  // The embedded list's cells leave the strip too, and its new length counts in the lines.
  const bool embedded_changed = embedLst && bar_wanted_ != wanted_before;
  if (embedded_changed) static_cast<ListBase&>(*embedLst).Relayout();
  if (bar_strip_ > 0 || embedded_changed) SizeLines(count);
  if (width_follows_lines_ && bar_strip_ != strip_before) {
    itemWidth = LaidOutWidth() / columns + stretch_delta_;
    for (int i = 0; i < CacheSize(); ++i) {
      if (const auto item = ItemPart(i)) item->SetWidth(itemWidth);
    }
  }
  sizing_ = was_sizing;
  if (isU || isV) sized_view_ = ViewSize()[isV ? 1 : 0];
  onUpdateSize.Raise();
}

void ListBase::FollowView() {
  // Laid out anew, as another box of its window showed or the screen's height came, the room may hold more or fewer
  // whole lines.
  if (filled_ && followRows && wholeLines && (isU || isV) && ViewSize()[isV ? 1 : 0] != whole_view_) {
    return FollowRows();
  }
  if (!filled_ || followRows || host_ || sizing_ || sized_view_ < 0 || (!isU && !isV)) return;
  const float view = ViewSize()[isV ? 1 : 0];
  if (view == sized_view_) return;
  sized_view_ = view;
  Relayout();
}

float ListBase::WantedStrip(float growing) const {
  if (!isV) return 0;
  if (host_) return host_->bar_wanted_;
  const float strip = BarStrip();
  return strip > 0 && gui::ScrollView::Overflows(rt().Height() + growing, ViewSize().y) ? strip : 0;
}

void ListBase::EmbeddedResized() {
  if (sizing_) return RefreshByEmbedCon();
  Relayout();
}

void ListBase::SizeLines(int count) {
  if (isV) {
    FitColumns(count);
    const int per_line = line_columns_;
    own_length_ = (itemHeight + vOffset) * ((count + per_line - 1) / per_line) - vOffset + 2 * offsetEdge.y;
    KeepLengthAlong(1);
    rt().SetSize({origin_size_.x, own_length_});
  } else if (isU) {
    own_length_ = (itemWidth + uOffset) * ((count + rows - 1) / rows) - uOffset + 2 * offsetEdge.x;
    KeepLengthAlong(0);
    rt().SetSize({own_length_, origin_size_.y});
  }
  FitToContent();
}

void ListBase::GrowBy(Vec2 delta) {
  own_length_ += isV ? delta.y : delta.x;
  rt().SetSize(rt().Size() + delta);
  FitToContent();
  onUpdateSize.Raise();
}

void ListBase::FitToContent() {
  if (embedLst && embedLst->Object().ActiveSelf()) RefreshByEmbedCon();
  if (followRows) FollowRows();
}

void ListBase::KeepLengthAlong(int axis) {
  // Stretched with its view, the content would keep a difference from it: a view that shrinks once the lines are
  // sized, as another box of its window shows, would shrink the content too and leave the last lines unreachable.
  // Pinned at the edge its lines start from, it keeps their length.
  gui::RectTransform& content = rt();
  Vec2 min = content.AnchorMin(), max = content.AnchorMax();
  if (min[axis] == max[axis]) return;
  min[axis] = max[axis] = min[axis] + (max[axis] - min[axis]) * content.Pivot()[axis];
  const Vec2 size = content.Size(), position = content.AnchoredPosition();
  content.SetAnchors(min, max);
  content.SetSize(size);
  content.SetAnchoredPosition(position);
}

float ListBase::BarStrip() const {
  const auto view = scrollView ? scrollView->GetComponent<gui::ScrollView>() : nullptr;
  if (!view || !view->vertical || !view->vertical_scrollbar) return 0;
  if (const auto fixed = scrollView->GetComponent<UIScrollFixed>(); fixed && !fixed->isShowScrollbar) return 0;
  const gui::Scrollbar& bar = *view->vertical_scrollbar;
  // Measured in the view's own space, which holds the bar.
  if (!bar.handle || !bar.Object().ActiveSelf() || bar.Object().Parent() != scrollView) return 0;
  const gui::RectTransform& frame = view->GetRect();
  const float room = frame.LocalRect().max.x - (bar.GetTransform().LocalPosition().x + bar.GetRect().LocalRect().min.x);
  // A bar at the left or across the view leaves the cells where they are.
  if (room <= 0 || room > frame.Width() / 2) return 0;
  return room + kBarGap;
}

void ListBase::FollowRows() {
  if (!scrollView || (!isU && !isV)) return;
  const int axis = isV ? 1 : 0;
  const Vec2 size = rt().Size();
  const gui::RectTransform& view = *scrollView->GetComponent<gui::RectTransform>();
  const float length = std::max(size[axis], 0.0f);
  if (!gui::TemplateLayout::SetContentLength(view, axis, length)) {
    return UILogError(
        fmt::format("A list of {} follows its rows, but no template lays out its view", EnumName(itemPanelType)));
  }
  if (wholeLines) {
    // Given all its lines, the view takes what room it has; then it keeps as much of that as whole lines fill.
    gui::TemplateLayout::SetContentLength(view, axis, WholeLinesWithin(view.Size()[axis], length));
    whole_view_ = view.Size()[axis];
  }
  // The content stretches across the view, whose length has just changed.
  rt().SetSize(size);
  origin_size_[axis] = ViewSize()[axis];
}

float ListBase::WholeLinesWithin(float room, float length) const {
  if (!gui::ScrollView::Overflows(length, room)) return length;
  const int axis = isV ? 1 : 0;
  const float gap = isV ? vOffset : uOffset, edge = isV ? offsetEdge.y : offsetEdge.x;
  if ((isV ? itemHeight : itemWidth) <= 0) return length;
  return std::min(length,
                  static_cast<float>(WholeLinesIn(room - 2 * edge + gap, axis)) * LinePitch(axis) - gap + 2 * edge);
}

float ListBase::LinePitch(int axis) const { return axis == 1 ? itemHeight + vOffset : itemWidth + uOffset; }

int ListBase::WholeLinesIn(float room, int axis) const {
  return std::max(1, static_cast<int>(std::floor((room + kUnitSlack) / LinePitch(axis))));
}

void ListBase::RefreshByEmbedCon() {
  gui::RectTransform& embedded = embedLst->rt();
  const float start = own_length_ + embedOffset;
  if (isV) {
    const float height = embedded.Height();
    rt().SetSize({origin_size_.x, start + height});
    embedded.SetHeight(height);
    embedded.SetAnchoredPosition({0, -start});
  } else if (isU) {
    const float width = embedded.Width();
    rt().SetSize({start + width, origin_size_.y});
    embedded.SetWidth(width);
    embedded.SetAnchoredPosition({start, 0});
  }
}

void ListBase::SetItemHeight(float height) {
  itemHeight = height;
  for (int i = 0; i < CacheSize(); ++i) {
    if (const auto item = ItemPart(i)) item->SetHeight(height);
  }
  Relayout();
}

void ListBase::ShareAddedHeight(float phone, float added, int lines) {
  itemHeight = phone + (lines > 0 ? std::max(added, 0.0f) / static_cast<float>(lines) : 0);
}

float ListBase::RoomPastWholeLines(float beside) const {
  if (itemHeight <= 0 || LinePitch(1) <= 0) return 0;
  // Each line with the gap after it, the last one's gap taken back.
  const float room = RoomBeyondLines(0, itemHeight) + beside;
  return std::max(room - static_cast<float>(WholeLinesIn(room, 1)) * LinePitch(1), 0.0f);
}

float ListBase::EndOnWholeLines(gui::RectTransform& under) const {
  const float room = RoomPastWholeLines(under.Height());
  gui::TemplateLayout::SetLeastHeight(under, room);
  return room;
}

float ListBase::RoomBeyondLines(int lines, float height) const {
  const Handle<gui::RectTransform> view = scrollView ? scrollView->GetComponent<gui::RectTransform>() : nullptr;
  if (!view) return 0;
  const float count = static_cast<float>(lines);
  return view->Height() - 2 * offsetEdge.y - (count - 1) * vOffset - count * height;
}

}  // namespace tavu
