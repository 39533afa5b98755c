#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/enum_names.h"
#include "engine/gui/font.h"
#include "engine/gui/graphic.h"

namespace tavu::gui {

struct TextLayout;
enum class LineFill;

TAVU_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter,
          LowerRight);

/// A label. Rich text knows `<b>`, `<i>`, `<size=N>`, `<color=C>` and `<sprite=NAME>`; emoji are drawn in colour.
class Text : public Graphic {
  TAVU_REFLECTED(Text);

  Text() { SetRaycastTarget(false); }

  const std::string& GetText() const { return text_; }
  void SetText(const std::string& text) { Measured(text_, text); }
  /// What a reader sees: the text without its tags.
  std::string PlainText() const;

  int FontSize() const { return font_size_; }
  void SetFontSize(int size) { Measured(font_size_, size); }
  bool Bold() const { return bold_; }
  void SetBold(bool bold) { Measured(bold_, bold); }
  bool Italic() const { return italic_; }
  void SetItalic(bool italic) { Measured(italic_, italic); }
  Typeface GetTypeface() const { return typeface_; }
  void SetTypeface(Typeface typeface) { Measured(typeface_, typeface); }
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment) { Change(alignment_, alignment); }
  void SetRichText(bool rich) { Measured(rich_text_, rich); }
  /// Whether lines are broken to stay within the rectangle's width.
  bool Wraps() const { return wrap_; }
  void SetWrap(bool wrap) { Change(wrap_, wrap); }
  /// Whether wrapped lines are filled evenly rather than each as full as it goes (`LineFill`).
  bool Balanced() const { return balanced_; }
  void SetBalanced(bool balanced) { Measured(balanced_, balanced); }
  /// Whether it is prose, whose paragraphs end on no lone word (`LineFill::Prose`), where it isn't balanced.
  bool Prose() const { return prose_; }
  void SetProse(bool prose) { Measured(prose_, prose); }
  /// The lines that its template gives it room for; 0 where it gives it no count.
  int Lines() const { return lines_; }
  void SetLines(int lines) { lines_ = lines; }
  /// Draws text that overflows its rectangle smaller, and ends a line that is still too long with an ellipsis.
  void SetShrinkToFit(bool fit) { Change(fit_, fit); }
  /// A clear colour switches the effect off.
  void SetOutline(Color color, float width = 2);
  void SetShadow(Color color, Vec2 offset = Vec2(1, -2));
  /// Whether its template gives it the size of what it shows (`w="auto"`), and lays itself out again when that changes,
  /// so that a row can centre a figure that code writes.
  bool SizedToContent() const { return sized_to_content_; }
  void SetSizedToContent(bool sized) { sized_to_content_ = sized; }
  /// Words a player wrote, shown as they were written: a chat line, a name, a notice. Whatever they look like, they
  /// are not the program's own.
  bool PlayerWritten() const { return player_written_; }
  void SetPlayerWritten(bool written) { player_written_ = written; }

  // Measured at once and at the full font size, whether or not the object is active.

  /// The width of the longest line when nothing is wrapped.
  float PreferredWidth() const;
  /// The width of the longest line as drawn at the rectangle's present width: `PreferredWidth` when nothing wraps.
  float WrappedWidth() const { return std::ceil(Measure(GetRect().Width()).x); }
  /// Where the lines stand in the object's space at the rectangle's present width: as wide as the longest and as tall
  /// as they all are, placed by the alignment. It reaches past the rectangle where they overflow it.
  Rect LinesRect() const;
  /// The height at the rectangle's present width; an empty text has one line.
  float PreferredHeight() const { return HeightAt(GetRect().Width()); }
  float HeightAt(float width) const;
  float HeightOfLines(int lines) const;
  /// The lines as drawn: at the largest size at which they fit where the text shrinks to fit, and smaller where that
  /// keeps a word whole that would be split, before a line that is still too long is ended with an ellipsis.
  TextLayout FittedLayout() const;

  /// The gap before the letter of that index, as a rectangle of no width in the object's space.
  Rect CaretRect(int index) const;
  /// The index of the gap nearest to a point of the object's space.
  int CaretIndexAt(Vec2 local_point) const;

  bool SnapsToPixels() const override { return true; }

 protected:
  void BuildMesh(GraphicMesh& mesh) override;

 private:
  /// Stores a value that the text's size depends on.
  template <class T>
  void Measured(T& member, const T& value) {
    if (member == value) return;
    Change(member, value);
    if (sized_to_content_) Remeasure();
  }
  void Remeasure();
  /// The size of the text laid out at its full font size, broken to `width` if it wraps.
  Vec2 Measure(float width) const;
  TextLayout LayOut(float width, float scale = 1) const;
  TextLayout LayOut(float width, float scale, LineFill fill) const;
  TextLayout LayOutToFit() const;
  /// Where each line's baseline starts, in the object's space.
  std::vector<Vec2> LineOrigins(const TextLayout& layout) const;

  std::string text_;
  int font_size_ = 24;
  bool bold_ = false;
  bool italic_ = false;
  Typeface typeface_ = Typeface::Latin;
  TextAnchor alignment_ = TextAnchor::MiddleLeft;
  bool rich_text_ = true;
  bool wrap_ = false;
  bool balanced_ = false;
  bool prose_ = false;
  int lines_ = 0;
  bool fit_ = false;
  float line_spacing_ = 1;
  Color outline_{0, 0, 0, 0};
  float outline_width_ = 2;
  Color shadow_{0, 0, 0, 0};
  Vec2 shadow_offset_{1, -2};
  bool sized_to_content_ = false;
  bool player_written_ = false;

  /// The sizes last measured, with all that they were measured from: the notices measure the screen's texts at each
  /// frame, and a layout costs two lists. Kept whole rather than by a version, as reflection sets fields in place.
  struct Sizes {
    std::string text;
    int font_size = 0;
    bool bold = false, italic = false, rich_text = false, balanced = false, prose = false;
    Typeface typeface = Typeface::Latin;
    float line_spacing = 0;
    /// Tags name the library's colours and sprites.
    std::uint64_t library = 0;
    std::optional<Vec2> unwrapped;
    float wrap_width = 0;
    std::optional<Vec2> wrapped;
  };
  mutable Sizes sizes_;
};

}  // namespace tavu::gui
