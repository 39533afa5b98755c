#pragma once

namespace tavu {

class UIUpdater;

/// When the goods' daily quotas start afresh, under a faint hourglass: a shop whose few goods leave a room under their
/// lines shows it in the middle of that room, and hides it where the room is too small for it.
class GoodsNote {
 public:
  /// The list of goods, the note's column, which stands at the top of the list's box, and its text.
  GoodsNote(int list, int note, int text) : list_(list), note_(note), text_(text) {}

  /// Writes its words; as the panel starts.
  void Start(const UIUpdater& panel) const;
  /// Places or hides it under `goods` goods; each frame, as the room follows the list's items and the screen.
  void Place(const UIUpdater& panel, int goods);

 private:
  int list_, note_, text_;
  bool shown_ = false;
  float at_ = -1;
};

}  // namespace tavu
