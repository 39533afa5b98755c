#pragma once

#include <optional>

namespace tavu {

class UIUpdater;

/// A faint picture and a word that stand in the middle of the room which a list's few lines leave under them in the
/// box that holds it: shown only while that room holds the note whole, and placed again only when the room moves.
/// The note stands at the top of the box, under the list's lines, unless it keeps the place its template gives it.
class ListRoomNote {
 public:
  enum class Placing : unsigned char { Middle, AsTemplate };

  /// The box that measures the room is the list's view unless `box` names another that holds the list from the top of
  /// its padding.
  ListRoomNote(int list, int note, std::optional<int> box = std::nullopt, Placing placing = Placing::Middle)
      : list_(list), note_(note), box_(box), placing_(placing) {}

  /// Shows or hides the note under `lines` lines, and hides it while not `allowed`; each frame, as the room follows
  /// the lines, the items' height and the screen. The room is measured under `beneath` where the lines are shorter:
  /// boxes side by side, of lines of other heights, give it the longest of their `Length`s so their notes stand level.
  void Place(const UIUpdater& panel, int lines, bool allowed = true, float beneath = 0);
  /// What `lines` of the list's lines measure down the box; 0 while it has no list.
  float Length(const UIUpdater& panel, int lines) const;
  /// The same under `items` items, as many a line as the list's columns.
  void PlaceUnderItems(const UIUpdater& panel, int items, bool allowed = true);
  bool Shown() const { return shown_.value_or(false); }

 private:
  int list_, note_;
  std::optional<int> box_;
  Placing placing_;
  /// Nothing until the first frame, which sets it whatever the template has.
  std::optional<bool> shown_;
  std::optional<float> at_;
};

}  // namespace tavu
