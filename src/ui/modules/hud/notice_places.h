#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace tavu {

class SceneObject;
namespace gui {
class RectTransform;
}

/// Where the passing notices stand: the unlock notices and the value tips keep clear of what the shown panels write
/// (titles, tabs, counts, captions and buttons) and of each other. Only where no such place is free do they cover a
/// scrolling list's rows, and then as few as they can. Rectangles are in the units of the screen's canvas, y up.
namespace NoticePlaces {

/// A text or a button that a panel shows.
struct Writing {
  Rect ink;
  /// A row of a list, which its mask clips, and which a notice may cover when nothing else is free.
  bool scrolls = false;
  bool operator==(const Writing&) const = default;
};

/// What is drawn now that a notice must keep clear of: the texts and buttons on the screen that nothing opaque covers,
/// but for the labels that follow the world's fighters, as damage numbers do.
struct Screen {
  Rect area;
  std::vector<Writing> writing;
  /// Which read this is: another only once something on the screen has changed. 0 before the interface exists.
  std::uint64_t version = 0;
};

/// Empty before the interface's root exists. Kept until something on the screen changes; while only the town's titles
/// move, only they are read again.
const Screen& Read();
/// The same, read whole now, as `Read` must find it.
Screen ReadAfresh();

/// How far to move a box up (or down, if negative) from where it rests, so that it comes near no text or button and
/// none of `taken`, and stays on the screen: the nearest such place, or, where none is free, the one that covers the
/// least of the fixed ones, and then of a list's rows.
float Lift(const Rect& rest, const Screen& screen, const std::vector<Rect>& taken);

/// The object's rectangle on the screen's canvas.
Rect OnScreen(const SceneObject& object);

/// A box that notices move up or down from where its template puts it.
class Movable {
 public:
  Movable() = default;
  /// It rests where it is now.
  explicit Movable(Handle<gui::RectTransform> rect);

  bool Shown() const;
  /// Where it rests, on the screen's canvas.
  Rect Rest() const;
  /// How far above that it stands, in the canvas's units.
  float Lifted() const;
  /// Puts it so far above where it rests.
  void Lift(float up);

 private:
  Handle<gui::RectTransform> rect_;
  Vec2 rest_{0};
};

}  // namespace NoticePlaces
}  // namespace tavu
