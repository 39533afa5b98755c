#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

/// Immediate-mode drawing over the canvases, for developer windows. Passes run once a frame, in the order they were
/// added; what they call is drawn that frame and a button reports its press in the pass of that frame. Positions are
/// in screen pixels from the top left.
namespace tavu::immediate {

void AddPass(std::function<void()> pass);

/// A draggable window that starts at `area`; false while it is collapsed, and then its contents are skipped. Either
/// way `EndWindow` follows.
bool BeginWindow(std::string_view title, Rect area);
void EndWindow();
/// A scroll view over its contents, of that size; a zero side takes what is left.
void BeginScroll(std::string_view name, Vec2 size);
void EndScroll();
/// Scrolls the scroll view being drawn to what was drawn last in it, at its foot.
void ScrollToLast();
/// Puts the next element on the same line as the last.
void SameLine();

bool Button(std::string_view label);
/// A button placed in its window's or scroll view's content, which grows to hold it; the area is scaled (below).
bool Button(std::string_view label, Rect area);
/// A check box that flips `on` when pressed; true in that pass.
bool Toggle(std::string_view label, bool& on);
void Label(std::string_view text);
void Label(std::string_view text, Color color);
/// A named single-line field. True on the frame that Enter is pressed in it, after which it keeps the keyboard.
/// `focus` gives it the keyboard.
bool Field(std::string_view name, std::string& text, bool focus = false);
/// The caret's character index in the field that has the keyboard; -1 when none has.
int CaretIndex();
/// Gives the keyboard to the next field.
void FocusNext();
/// Replaces the focused field's text in the next frame, with the caret at its end.
void SetFocusedText(std::string text);

/// Where the caret stands in front of character `index` of `text` laid out from the top left of a box `width` wide, its
/// lines broken between words as labels break them and at line feeds; in a font of that size, 0 for the windows' own.
Vec2 CaretPosition(std::string_view text, float width, float font_pixels, int index);

/// Whether the pointer is over a window, so that the canvases below don't take its presses.
bool CapturesPointer();

/// A button or field that the last pass drew, for whatever drives the windows from outside (scripts, tests).
struct Widget {
  /// Its label, or a field's name; the part after "##" that only tells alike labels apart is left out.
  std::string label;
  /// Screen pixels from the top left.
  Rect area;
  /// False when its scroll view has it out of sight.
  bool shown = false;
  bool field = false;
};
const std::vector<Widget>& Widgets();
/// The first widget of that label in the last pass; null for none.
const Widget* FindWidget(std::string_view label);
/// The next pass scrolls the view that holds the first widget of that label until it shows.
void Reveal(std::string label);
/// The labels of the buttons pressed since the last call, in order.
std::vector<std::string> TakePresses();

/// Widgets laid out by hand, for windows of fixed layouts. Areas are in the current window's content pixels, from its
/// top left and scrolled with it; `Overlay…` ones are in screen pixels and stand on their own. Every area and font size
/// is multiplied by the scale, which each pass starts at 1.
void SetScale(Vec2 scale);
Vec2 Scale();
/// A window at `area` that the user may drag; `area` follows it.
bool BeginMovableWindow(std::string_view title, Rect& area);
/// A scroll view at `area` over contents `content_height` tall; it never scrolls sideways.
void BeginScroll(std::string_view name, Rect area, float content_height);
void Label(std::string_view text, Rect area, Color color = {1, 1, 1, 1});
/// A field whose `name` is only for finding it: no label is shown. A font size of 0 keeps the window's.
bool Field(std::string_view name, std::string& text, Rect area, float font_pixels = 0);
bool OverlayButton(std::string_view label, Rect area);
void OverlayLabel(std::string_view text, Rect area, Color color, float font_pixels);

/// Starts the immediate-mode system's frame hooks.
void Register();

}  // namespace tavu::immediate
