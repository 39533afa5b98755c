/*
 * Decides at each call whether a note fits in the room that a list's lines leave under them in
 * their box, and where it stands there. Counts of items are first turned into lines, and `Place`
 * does the rest: it measures everything anew and remembers the last state and position, so that
 * the panel is told only of changes.
 */
#include "ui/widgets/lists/list_room_note.h"

#include <algorithm>

#include "engine/gui/layout.h"
#include "engine/gui/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/ui_updater.h"
#include "ui/widgets/lists/list_base.h"

namespace tavu {

void ListRoomNote::Place(const UIUpdater& panel, int lines, bool allowed, float beneath) {
  const Handle<ListBase> list = panel.GetComponent<ListBase>(list_);
  const Handle<gui::RectTransform> note = panel.GetRect(note_);
  if (!list || !note) return;
  const Handle<gui::RectTransform> box = box_               ? panel.GetRect(*box_)
                                         : list->scrollView ? list->scrollView->GetComponent<gui::RectTransform>()
                                                            : nullptr;
  if (!box) return;
  // The note stands within a box's padding, as the list does.
  const auto spacing = box_ ? gui::TemplateLayout::Spacing(*box) : std::nullopt;
  const float padding = spacing ? spacing->first.top + spacing->first.bottom : 0;
  const float own = list->LinesLength(lines);
  const float length = std::max(own, beneath);
  const float room = box->Height() - padding - 2 * list->offsetEdge.y - length;
  // `own` is tested apart from `length`, so a list with no lines of its own hides its note even
  // when `beneath` is long.
  const bool fits = allowed && lines > 0 && own > 0 && room >= note->Height();
  if (fits != shown_) {
    shown_ = fits;
    panel.onUpdateState_ShowOrHide(note_, fits);
  }
  // Down is negative. In a box 600 tall without padding, an edge of 10 and lines of 200 leave 380;
  // a note 80 tall then stands at -(10 + 200 + 150) = -360.
  const float y = -(list->offsetEdge.y + length + (room - note->Height()) / 2);
  if (!fits || placing_ == Placing::AsTemplate || y == at_) return;
  at_ = y;
  panel.onUpdatePos(note_, {0, y});
}

float ListRoomNote::Length(const UIUpdater& panel, int lines) const {
  const Handle<ListBase> list = panel.GetComponent<ListBase>(list_);
  return list ? list->LinesLength(lines) : 0;
}

void ListRoomNote::PlaceUnderItems(const UIUpdater& panel, int items, bool allowed) {
  const Handle<ListBase> list = panel.GetComponent<ListBase>(list_);
  const int columns = list ? list->LineColumns() : 0;
  // Rounds up, as a part-filled line takes a whole line's height: 7 items in 3 columns make 3
  // lines.
  Place(panel, columns > 0 ? (items + columns - 1) / columns : 0, allowed);
}

}  // namespace tavu
