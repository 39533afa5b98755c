#include "ui/features/activity/activity/page_room_note.h"

#include "engine/gui/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/ui_updater.h"

namespace tavu {

void PageRoomNote::Show(const UIUpdater& panel, bool wanted) {
  const Handle<gui::RectTransform> room = panel.GetRect(room_), note = panel.GetRect(note_);
  const bool fits = wanted && room && note && room->Object().ActiveInHierarchy() && room->Height() >= note->Height();
  if (shown_ == fits) return;
  shown_ = fits;
  panel.onUpdateState_ShowOrHide(note_, fits);
}

}  // namespace tavu
