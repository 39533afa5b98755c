#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/gui/font.h"
#include "engine/gui/sprite.h"

namespace tavu::gui {

struct TextStyle {
  float size = 24;
  bool bold = false;
  bool italic = false;
  Typeface typeface = Typeface::Latin;
  /// Set inside a `<color>` tag.
  std::optional<Color> color;
};

/// One character or inline picture. `x` is its distance from the start of its line.
struct Letter {
  char32_t character = 0;
  TextStyle style;
  Ref<Sprite> sprite;
  float advance = 0;
  float x = 0;
};

/// The letters from `begin` up to `end`. `top` and `baseline` are measured down from the top of the text. `width`
/// leaves out the spaces that end a line before a wrap or a line feed.
struct TextLine {
  std::size_t begin = 0, end = 0;
  float width = 0, top = 0, baseline = 0, height = 0;
};

/// Text broken into lines.
struct TextLayout {
  std::vector<Letter> letters;
  std::vector<TextLine> lines;
  Vec2 size{0, 0};
};

/// Splits text into letters. Rich text knows `<b>`, `<i>`, `<size=N>`, `<color=C>` and `<sprite=NAME>`; anything else
/// in angle brackets is shown as it stands.
std::vector<Letter> ParseText(std::string_view text, const TextStyle& style, bool rich);

/// How wrapped lines are filled.
enum class LineFill {
  /// Each line takes all that fits, and the last what is left.
  Greedy,
  /// As many lines as `Greedy` gives, as evenly filled as they can be: a word that runs onto a second line is split in
  /// halves, not after the last letter that fit.
  Balanced,
  /// As `Greedy`, but a paragraph that wraps ends on no lone word: the word before it comes along where both fit, as a
  /// page's text is set.
  Prose,
};

/// Wraps at spaces, after hyphens and between CJK characters, and inside a word that is too long for a line, which
/// starts beside the words before it where that spares the text a line. A `wrap_width` that isn't positive breaks only
/// at line feeds. `empty_size` is the font size of a line without letters.
TextLayout BreakIntoLines(std::vector<Letter> letters, float wrap_width, float empty_size, float line_spacing = 1,
                          LineFill fill = LineFill::Greedy);

/// Whether a line of the layout ends inside a word, as one too long for its line is split.
bool SplitsAWord(const TextLayout& layout);

}  // namespace tavu::gui
