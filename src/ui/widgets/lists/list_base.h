#pragma once

#include <string>
#include <vector>
#include "engine/gui/rect_transform.h"
#include "ui/framework/panel_catalogue.h"
#include "ui/framework/ui_action_base.h"
#include "ui/framework/widget_interfaces.h"

namespace tavu {

class UIHolder;
class UIList;

TAVU_ENUM(UIScrollViewDir, None, UV, U, V);

/// On a list's scroll view: its directions, and whether its bars and background show.
class UIScrollFixed : public UIActionBase {
  TAVU_REFLECTED(UIScrollFixed);

  void SetScrollDirection(UIScrollViewDir direction);
  void SetScrollbarVisibility();

  bool isShowScrollbar = true;

 protected:
  void OnStarted() override { SetScrollbarVisibility(); }
};

/// What every list shares. It sits on the scroll content and keeps one item panel for each value, in a cache that only
/// grows. Item positions are centres, measured from the content's top left corner. U is across and V is down.
class ListBase : public UIActionBase {
  TAVU_REFLECTED(ListBase);

  /// Marks that item, or the last one shown, as the only selected one.
  void UpdateItemSelectedState(int idx);
  int ShownCount() const { return std::min(shown_, CacheSize()); }
  gui::RectTransform& rt() const { return *GetComponent<gui::RectTransform>(); }

  /// The list's grandparent, unless set.
  Handle<SceneObject> scrollView;
  UIPanelType itemPanelType = UIPanelType::None;
  std::string itemPanelPrefab;
  bool isU = false, isV = false;
  int rows = 1, columns = 1;
  /// On a screen wider than the layout is made for, a vertical grid of cells of a fixed width takes as many columns as
  /// its view holds with the gaps that `columns` leave on the narrower screen: more cells a line rather than wider
  /// gaps, and a single short line in the middle. Off where the count means something, as a map's rooms a line.
  bool fitColumns = true;
  /// Cells as wide as the view leave the scroll bar's strip on both sides while it shows, so that what they draw keeps
  /// the view's middle: a picture or a column that stands in the middle of the screen.
  bool keepMiddle = false;
  /// The gap between lines.
  float uOffset = 0, vOffset = 0;
  /// Unless both are positive, those of the first item loaded.
  float itemWidth = -1, itemHeight = -1;
  /// The margin before the first line and after the last.
  Vec2 offsetEdge{0, 0};
  std::vector<Handle<SceneObject>> gameObjList, posStaticList;
  /// New values leave the content where it is.
  bool isPosByFocus = false;
  /// Its view is as long as its lines, up to the room that its template gives it: what holds the view follows it
  /// where its size comes from what it holds (`max-h`).
  bool followRows = false;
  /// With `followRows`, a view that its room cuts short of its lines ends at the foot of the last line it holds whole,
  /// and what holds it follows: no line shows cut by its edge, on any screen's height.
  bool wholeLines = false;
  Handle<SceneObject> btnPrev, btnNext;
  /// Each filling shows the first while it has no values and the second while it has some, as a word in place of an
  /// empty list, or the strip and bands that only its values need.
  Handle<SceneObject> whileEmpty, whileFilled;
  /// A second list that follows this one's items in the same content.
  Handle<UIList> embedLst;
  float embedOffset = 0;
  /// Items open that many seconds apart, after the delay, with that group of clips.
  float interval4Anim = 0.2f, delay4Anim = 0;
  int group4Anim = 0;
  /// For items placed by hand: never show or hide them; the directions in which they scroll.
  bool isStillShow = false, isURoll4Static = false, isVRoll4Static = false;
  Signal<> onUpdateSize;

  /// Makes its items that tall, as one that code fits to its view once it is built, and sizes and places its lines
  /// again: the content's length, and with it the scroll bar, follows, and no item is handed its value again.
  void SetItemHeight(float height);
  /// Gives each of `lines` lines, `phone` tall on a phone, an equal share of `added`, what a taller screen gives the
  /// page beyond a phone's, so that a list a phone shows whole reaches as far down it; none for less, or no lines.
  void ShareAddedHeight(float phone, float added, int lines);
  /// The cells of one line of a vertical list, as the last sizing set them.
  int LineColumns() const { return line_columns_ > 0 ? line_columns_ : columns; }
  /// How long `lines` lines of its items are with the gaps between them, at the height that its item's template gives
  /// an item until one is built: a box that holds the list follows its lines before they come.
  float LinesLength(int lines);
  /// How much taller the view is than `lines` lines of `height`, with their gaps and margins; 0 without a view.
  float RoomBeyondLines(int lines, float height) const;
  /// What the view, with `beside` more units along it, holds past the whole lines of its items (one at least): the
  /// room it gives up to end on a whole line. 0 before its items have a height.
  float RoomPastWholeLines(float beside = 0) const;
  /// Makes `under`, which stands under the view and takes what the view gives up, as tall as what lies past the whole
  /// lines of the view and it together, so that no line stands cut at the view's foot; returns that room.
  float EndOnWholeLines(gui::RectTransform& under) const;

 protected:
  void OnCreated() override { EnsureBound(); }
  /// Whether its items are placed by hand rather than loaded.
  virtual bool IsStatic() const { return false; }
  /// Whether opening an item gives its animator the list's clip group.
  virtual bool GroupsItemClips() const { return true; }
  /// The template that its items are copies of; empty if it has none.
  Handle<SceneObject> ItemTemplate();
  /// Sizes a new item, which is already a child.
  virtual void InitNewItem(gui::RectTransform& item);

  int CacheSize() const { return static_cast<int>(gameObjList.size()); }
  template <class T = gui::RectTransform>
  Handle<T> ItemPart(int index) const {
    return index >= 0 && index < CacheSize() && gameObjList[index] ? gameObjList[index]->GetComponent<T>() : nullptr;
  }

  // The steps of a filling, in their usual order.
  void BeginFill();
  /// Grows the cache to that many items; false if one can't be loaded.
  bool LoadItems(int count);
  /// Sets the item's delays; false if it has no animator.
  bool StaggerItem(int index, bool closing_too);
  void OpenItem(int index, bool closing_too);
  void ShowItem(int index, bool show);
  /// Hides the items from that index on, and marks them unused.
  void ParkItems(int from);
  /// Wires and deselects the item, and gives it its value.
  void HandOver(int index, const AnyValue& value);
  /// Parks the items from that index on, then shows those that have a value and hands it over.
  void ShowValues(const AnyList& values, int from = 0);
  std::vector<int> EndFill(int count);

  // Equal cells.
  Vec2 CellPosition(int index, bool vertical) const;
  /// The width that the cells of a vertical list share: the view's, less the strip at its right that its scroll bar
  /// takes while the lines are longer than the view, and as much at its left where they keep the middle.
  float LaidOutWidth() const { return origin_size_.x - bar_strip_; }
  /// Where the cells of a vertical list begin: after the strip's twin at the left where they keep the middle.
  float LaidOutLeft() const;
  /// In a row of `shown_` items about the list's middle.
  float CentredX(int index) const;
  /// `growing` is how much longer an unfolded item is about to make the lines.
  void UpdateSize(int count, float growing = 0);
  void GrowBy(Vec2 delta);
  /// Sizes and places its items again, as the strip that the scroll bar takes has come or gone.
  virtual void Relayout() {}
  /// Sizes the lines again once their view's length has changed since, as where another box of its window showed:
  /// the scroll bar and the strip the cells leave for it follow the view.
  void FollowView();
  /// The room from the left edge of the view's vertical bar to the view's right edge, with a gap before the bar; 0
  /// where the view shows no such bar.
  float BarStrip() const;
  Vec2 ViewSize() const;

  // Scrolling (list_scrolling.cpp).
  void MoveContent(Vec2 position);
  /// Selects the item and brings it to the middle of the view.
  void FocusItem(int idx, bool only_if_larger = false);
  void CheckPrevNextBtnVisble();

  int objid_on_holder_ = 0;
  int shown_ = 0;
  /// The size of the view, as it was at the first filling.
  Vec2 origin_size_{0, 0};

 private:
  void EnsureBound();
  /// Sets the cells a line and their gap for so many cells.
  void FitColumns(int count);
  void BindScrollView();
  void MeasureView();
  void RefreshByEmbedCon();
  /// Sizes the content for so many items in the laid-out width, and what follows or holds it.
  void SizeLines(int count);
  /// Pins the content along the lines at its start, so that its length no longer follows its view's.
  void KeepLengthAlong(int axis);
  /// Brings the embedded list and a view that follows the rows up to the content's size.
  void FitToContent();
  /// Tells the template's layout how long the lines are, where the view follows them.
  void FollowRows();
  /// The length of the whole lines that `room` holds of lines `length` long, at least one; `length` where it holds all.
  float WholeLinesWithin(float room, float length) const;
  /// A line and the gap after it, along `axis`.
  float LinePitch(int axis) const;
  /// How many whole lines, each with the gap after it, `room` holds along `axis`: one at least.
  int WholeLinesIn(float room, int axis) const;
  /// The strip that the bar would take now: an embedded list's is its host's, as it stands in the host's content.
  float WantedStrip(float growing) const;
  /// As the embedded list grows or shrinks, the lines may come to need the bar, or no longer.
  void EmbeddedResized();
  float GetConPosByItemIdx(int idx) const;
  float GetConPosByItemIdx4Static(int idx) const;
  bool CanPageBack() const;
  bool CanPageOn() const;
  void Prev(SceneObject& pressed);
  void Next(SceneObject& pressed);
  void MoveCon();

  /// An item of its type and prefab on the canvas, whose template is looked up once a frame, not for each item.
  Handle<SceneObject> LoadItem();

  std::string itemTemplateName_;
  Handle<SceneObject> itemTemplate_;
  int itemTemplateFrame_ = -1;
  bool bound_ = false;
  bool filled_ = false;
  /// Its items take their width from the view, so no more of them fit a line.
  bool stretched_ = false;
  /// How much wider than their share of a line stretched items are.
  float stretch_delta_ = 0;
  /// Its cells are as wide as a column, less their share of the strip, as no cell size is given.
  bool width_follows_lines_ = false;
  /// What the cells leave for the scroll bar, at the view's right and, where they keep the middle, as much at its left:
  /// 0 while the lines fit the view, as no bar shows.
  float bar_strip_ = 0;
  /// The whole strip while the bar shows, before the cells' own widths cap it: what an embedded list leaves.
  float bar_wanted_ = 0;
  /// The list whose content holds this one, as its embedded list.
  Handle<ListBase> host_;
  /// Inside `UpdateSize`, which measures the embedded list itself.
  bool sizing_ = false;
  int line_columns_ = 0;
  /// The gap between the cells of a line when more fit than the template's count; otherwise negative.
  float line_gap_ = -1;
  /// The length of its own lines, without the embedded list.
  float own_length_ = 0;
  /// Its view's length along the lines when they were last sized; negative before.
  float sized_view_ = -1;
  /// Its view's length when `wholeLines` last cut it to whole lines; negative before.
  float whole_view_ = -1;
  /// The first item in view, for paging.
  int cur_show_min_idx_ = 0;
};

}  // namespace tavu
