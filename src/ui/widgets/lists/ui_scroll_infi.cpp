#include "ui/widgets/lists/ui_scroll_infi.h"

#include "engine/core/reflect.h"
#include "engine/gui/scroll_view.h"

namespace tavu {
namespace {
constexpr float kDefaultCellSide = 100;
constexpr int kSampleCount = 6;
}  // namespace

TAVU_REFLECT(UIScrollInfi, UIActionBase, m_Cell, m_Page, direction, m_BufferNo);

void UIScrollInfi::OnCreated() {
  if (const auto view = GetComponentInParent<gui::ScrollView>()) {
    view->vertical = IsVertical();
    view->horizontal = !IsVertical();
  }
  if (m_Cell) m_Cell->Object().SetActive(false);
  SetData(AnyList(kSampleCount));
}

Vec2 UIScrollInfi::CellSize() const { return m_Cell ? m_Cell->Size() : Vec2(kDefaultCellSide); }

Vec2 UIScrollInfi::getPosByIndex(int index) const {
  const int line = index / CellsPerLine(), place = index % CellsPerLine();
  return CellSize() * (IsVertical() ? Vec2(place, -line) : Vec2(line, -place));
}

void UIScrollInfi::SetData(const AnyList& data) {
  data_count_ = static_cast<int>(data.size());
  const int lines = std::max(DataLines(), PageLines());
  GetComponent<gui::RectTransform>()->SetSize(
      CellSize() * (IsVertical() ? Vec2(CellsPerLine(), lines) : Vec2(lines, CellsPerLine())));
  // Four page lines, two buffer lines and three cells a line make 18 cells, or fewer if the data
  // is shorter.
  const int wanted = m_Cell ? std::min(data_count_, (PageLines() + m_BufferNo) * CellsPerLine()) : 0;
  for (; std::ssize(cells_) > wanted; cells_.pop_back()) cells_.back()->Object().Destroy();
  while (std::ssize(cells_) < wanted) createItem();
  // The next update brings the window back to wherever the content is.
  first_line_ = 0;
  for (int i = 0; i < wanted; ++i) moveItemToIndex(i, *cells_[i]);
}

void UIScrollInfi::createItem() {
  const auto cell = Instantiate(&m_Cell->Object(), &Object())->GetComponent<gui::RectTransform>();
  cell->Object().SetName(fmt::format("item{}", cells_.size()));
  cell->SetAnchors({0, 1}, {0, 1});
  cell->SetPivot({0, 1});
  cell->SetSize(CellSize());
  cells_.push_back(cell);
}

void UIScrollInfi::moveItemToIndex(int index, gui::RectTransform& cell) {
  cell.SetAnchoredPosition(getPosByIndex(index));
  cell.Object().SetActive(index < data_count_);
}

void UIScrollInfi::Update() {
  const int per_line = CellsPerLine(), window = static_cast<int>(cells_.size());
  // Also keeps front() and back() from being called on an empty deque.
  if (window < per_line) return;
  const Vec2 position = GetComponent<gui::RectTransform>()->AnchoredPosition();
  const float lines_scrolled = IsVertical() ? position.y / CellSize().y : -position.x / CellSize().x;
  // The window trails the view by one to two lines.
  for (; lines_scrolled - first_line_ > 2 && first_line_ < DataLines() - PageLines(); ++first_line_) {
    for (int k = 0; k < per_line; ++k) {
      cells_.push_back(cells_.front());
      cells_.pop_front();
      // With 18 cells, three a line, the first step moves cells 0 to 2 to indices 18 to 20; those
      // past the data are hidden.
      moveItemToIndex(first_line_ * per_line + window + k, *cells_.back());
    }
  }
  for (; lines_scrolled - first_line_ < 1 && first_line_ > 0; --first_line_) {
    for (int k = 1; k <= per_line; ++k) {
      cells_.push_front(cells_.back());
      cells_.pop_back();
      // Goes backwards from the index before the window, so that the deque stays in order.
      moveItemToIndex(first_line_ * per_line - k, *cells_.front());
    }
  }
}

}  // namespace tavu
