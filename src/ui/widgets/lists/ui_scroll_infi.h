#pragma once

#include <deque>
#include "engine/core/any_value.h"
#include "engine/gui/rect_transform.h"
#include "ui/framework/ui_action_base.h"

namespace tavu {

TAVU_ENUM(ScrollDirection, Horizontal, Vertical);

/// A grid of any length on a scroll view's content, shown by a page of cells and a few buffer lines: a line that leaves
/// the view moves to the other end. It places, shows and hides the cells, but doesn't fill them.
class UIScrollInfi : public UIActionBase {
  TAVU_REFLECTED(UIScrollInfi);

  void SetData(const AnyList& data);
  Vec2 getPosByIndex(int index) const;
  /// In the order of their indices.
  const std::deque<Handle<gui::RectTransform>>& Cells() const { return cells_; }

  /// A child that the cells are copied from.
  Handle<gui::RectTransform> m_Cell;
  /// Rows, then columns.
  Vec2 m_Page{1, 1};
  ScrollDirection direction = ScrollDirection::Horizontal;
  int m_BufferNo = 0;

 protected:
  void OnCreated() override;

 private:
  void Update() override;

  bool IsVertical() const { return direction == ScrollDirection::Vertical; }
  Vec2 CellSize() const;
  int CellsPerLine() const { return std::max(1, TruncateToInt(IsVertical() ? m_Page.y : m_Page.x)); }
  int PageLines() const { return TruncateToInt(IsVertical() ? m_Page.x : m_Page.y); }
  int DataLines() const { return (data_count_ + CellsPerLine() - 1) / CellsPerLine(); }
  void createItem();
  void moveItemToIndex(int index, gui::RectTransform& cell);

  std::deque<Handle<gui::RectTransform>> cells_;
  int data_count_ = 0;
  /// The line that the first cell is on.
  int first_line_ = 0;
};

}  // namespace tavu
