#pragma once

namespace tavu {

class UIUpdater;

/// A box whose list holds a few lines leaves room under them, where a faint picture and a word stand in its middle.
/// `box` holds the list from its top; `note` stands at the box's top, under the list's lines.
struct RoomUnderLines {
  int box = 0, list = 0, note = 0;
  /// What the panel made of the note last: hidden, as the template has it, and where it stood.
  bool shown = false;
  float at = 0;

  /// Shows the note in the middle of the room that `lines` lines leave while the room holds it whole, and hides it
  /// once they fill the box, or there are none; call it each frame, as the box may settle after the lines come.
  void Follow(const UIUpdater& panel, int lines);
};

}  // namespace tavu
