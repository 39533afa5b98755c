/*
 * Fits a note into the room a short list of cards leaves below it, and builds the text that names
 * the hour the game day starts. Place keeps the last visibility and position, so it can run each
 * frame and touch the panel only on a change.
 */
#include "ui/features/shop/room_note.h"

#include "data/conditions/data_parser_helper.h"
#include "engine/core/date_time.h"
#include "engine/core/text.h"
#include "engine/gui/rect_transform.h"
#include "game/rules/common/time_text.h"
#include "ui/framework/ui_updater.h"
#include "ui/widgets/lists/list_base.h"

namespace tavu {
namespace {

constexpr MessageId kQuotasNote{209009};

}  // namespace

void RoomNote::Start(const UIUpdater& panel, const std::string& words) const { panel.onUpdateTxt(text_, words); }

void RoomNote::Place(const UIUpdater& panel, int cards) {
  const Handle<ListBase> list = panel.GetComponent<ListBase>(list_);
  const Handle<gui::RectTransform> note = panel.GetRect(note_);
  if (!list || !note) return;
  const int columns = list->LineColumns();
  // Rounds up: 7 cards in 3 columns give (7 + 2) / 3 = 3 lines.
  const int lines = columns > 0 ? (cards + columns - 1) / columns : 0;
  const float room = list->RoomBeyondLines(lines, list->itemHeight);
  const bool fits = lines > 0 && list->itemHeight > 0 && room >= note->Height();
  if (fits != shown_) {
    shown_ = fits;
    panel.onUpdateState_ShowOrHide(note_, fits);
  }
  // One gap comes off, as none follows the last line: 2 lines of 100 with gaps of 10 take 210.
  const float top = list->offsetEdge.y + static_cast<float>(lines) * (list->itemHeight + list->vOffset) -
                    list->vOffset + (room - note->Height()) / 2;
  if (!fits || top == at_) return;
  at_ = top;
  panel.onUpdatePos(note_, {0, -top});
}

std::string QuotasNote() {
  const std::string dayStarts = DateTime().AddHours(UIFeatureCommon::DailyRefreshOclock).ToString("HH:mm");
  return Replace(DataParserHelper::getMessage(kQuotasNote), "%time%", dayStarts);
}

}  // namespace tavu
