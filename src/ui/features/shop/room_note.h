#pragma once

#include <string>

namespace tavu {

class UIUpdater;

/// A word under a faint picture, which a shop whose few cards leave a room under their lines shows in the middle of
/// that room, and hides where the room is too small for it.
class RoomNote {
 public:
  /// The list of cards, the note's column, which stands at the top of the list's box, and its text.
  RoomNote(int list, int note, int text) : list_(list), note_(note), text_(text) {}

  /// Writes its words; as the panel starts.
  void Start(const UIUpdater& panel, const std::string& words) const;
  /// Places or hides it under `cards` cards; each frame, as the room follows the list's items and the screen.
  void Place(const UIUpdater& panel, int cards);

 private:
  int list_, note_, text_;
  bool shown_ = false;
  float at_ = -1;
};

/// When the goods' daily quotas start afresh: at the hour that starts the game day, when the server counts the day's
/// purchases anew.
std::string QuotasNote();

}  // namespace tavu
