/*
 * Centres a note in the space that a list leaves under its lines, touching the panel only when its
 * visibility or position changes.
 */
#include "ui/features/pet/room_under_lines.h"

#include "engine/gui/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/ui_updater.h"
#include "ui/widgets/lists/list_base.h"

namespace tavu {

void RoomUnderLines::Follow(const UIUpdater& panel, int lines) {
  const Handle<gui::RectTransform> space = panel.GetRect(box), words = panel.GetRect(note);
  const Handle<ListBase> rows = panel.GetComponent<ListBase>(list);
  if (!space || !words || !rows) return;
  const float top = rows->offsetEdge.y + rows->LinesLength(lines);
  const float room = space->Height() - top - rows->offsetEdge.y;
  const bool fits = lines > 0 && room >= words->Height();
  if (fits != shown) {
    shown = fits;
    panel.onUpdateState_ShowOrHide(note, fits);
  }
  // Negative because it runs downwards: height 300, top 100, edge 10 and note 50 give room 190 and
  // y -170.
  const float y = -(top + (room - words->Height()) / 2);
  if (fits && y != at) {
    at = y;
    panel.onUpdatePos(note, {0, y});
  }
}

}  // namespace tavu
