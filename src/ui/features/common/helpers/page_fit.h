#pragma once

#include <cmath>
#include <optional>
#include "engine/gui/rect_transform.h"

namespace tavu {

/// Ends `page` over the room that its content leaves bare at its foot, its top kept, so that what stands over the
/// content stays still. `spare` measures that room with the page at its whole height: std::nullopt while it can't
/// tell, when the page stays whole. Returns whether it could.
template <class Spare>
bool EndPageOverSpare(gui::RectTransform& page, Spare spare) {
  page.SetOffsets(Vec2(page.OffsetMin().x, 0), page.OffsetMax());
  const std::optional<float> room = spare();
  if (room && *room >= 1) page.SetOffsets(page.OffsetMin() + Vec2(0, std::floor(*room)), page.OffsetMax());
  return room.has_value();
}

}  // namespace tavu
