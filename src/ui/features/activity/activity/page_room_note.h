#pragma once

#include <optional>

namespace tavu {

class UIUpdater;

/// A note in a room of its page that stands only where the room holds it whole, as a phone's short one under many
/// rows doesn't; shown again only when that changes.
class PageRoomNote {
 public:
  PageRoomNote(int room, int note) : room_(room), note_(note) {}

  /// Each frame, as the room follows what the page holds above it and the screen; hidden while not `wanted`.
  void Show(const UIUpdater& panel, bool wanted);

 private:
  int room_, note_;
  /// Nothing until the first frame, which sets it whatever the template has.
  std::optional<bool> shown_;
};

}  // namespace tavu
