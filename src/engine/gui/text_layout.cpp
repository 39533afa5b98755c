#include "engine/gui/text_layout.h"

#include <algorithm>
#include <string>

#include "engine/core/text.h"
#include "engine/gui/font.h"
#include "engine/gui/theme.h"

namespace tavu::gui {
namespace {

constexpr float kLargestTagSize = 200;
constexpr char32_t kNoBreakSpace = 0xA0;
// Since message spaces all wrap, this holds a word to its figure ("VIP 3") where the text asks for it.
constexpr char32_t kWordJoiner = 0x2060;
constexpr char32_t kObjectCharacter = 0xFFFC;
constexpr char32_t kFirstIdeographic = 0x2E80;
// Lets text that was given exactly its preferred width stay on one line.
constexpr float kWrapTolerance = 0.01f;
// How near balanced lines come to their narrowest width: far less than a letter.
constexpr float kBalancePrecision = 0.1f;

/// Control characters, and the selectors and joiners of emoji sequences, whose parts are drawn one by one.
bool IsInvisible(char32_t c) {
  return c < U' ' || (c >= 0x200B && c <= 0x200D) || c == kWordJoiner || (c >= 0xFE00 && c <= 0xFE0F);
}

/// Turns rich text into letters, following its open tags.
class Parser {
 public:
  explicit Parser(const TextStyle& base) : base_(base), style_(base) {}

  void AddCharacter(char32_t character) {
    // Message texts arrive with every space made a no-break one, and must still wrap between words.
    if (character == U'\t' || character == kNoBreakSpace) character = U' ';
    const float advance =
        IsInvisible(character) ? 0 : font::Advance(character, style_.bold, style_.typeface) * style_.size;
    letters.push_back({character, style_, nullptr, advance});
  }

  /// False if the text between the brackets is no tag.
  bool ApplyTag(std::string_view tag) {
    if (tag.starts_with('/')) return Close(ToLower(tag.substr(1)));
    const std::size_t equals = tag.find('=');
    OpenTag open{ToLower(tag.substr(0, equals))};
    const std::string value = equals == tag.npos ? "" : Trim(tag.substr(equals + 1), "\" ");
    if (open.name == "sprite") return AddSprite(value);
    if (open.name == "color") open.color = FindColor(value);
    if (open.name == "size") open.size = TryParseFloat(value);
    if (!open.color && !open.size && open.name != "b" && open.name != "i") return false;
    open_.push_back(std::move(open));
    Restyle();
    return true;
  }

  std::vector<Letter> letters;

 private:
  struct OpenTag {
    std::string name;
    std::optional<Color> color;
    std::optional<float> size;
  };

  bool AddSprite(std::string_view name) {
    const Ref<Sprite> sprite = FindSprite(name);
    if (!sprite) return false;
    const float height = font::kLineHeight * style_.size;
    letters.push_back({kObjectCharacter, style_, sprite, height * sprite->size.x / sprite->size.y});
    return true;
  }

  bool Close(const std::string& name) {
    const auto found = std::ranges::find(open_.rbegin(), open_.rend(), name, &OpenTag::name);
    if (found == open_.rend()) return false;
    open_.erase(std::next(found).base());
    Restyle();
    return true;
  }

  void Restyle() {
    style_ = base_;
    for (const OpenTag& tag : open_) {
      style_.bold |= tag.name == "b";
      style_.italic |= tag.name == "i";
      if (tag.color) style_.color = tag.color;
      if (tag.size) style_.size = Clamp(*tag.size, 1.0f, kLargestTagSize);
    }
  }

  TextStyle base_;
  TextStyle style_;
  std::vector<OpenTag> open_;
};

bool CanBreakBetween(char32_t before, char32_t after) {
  constexpr std::u32string_view kNeverFirst = U" ,.!?:;)、。，！？：；）》」』】";
  if (kNeverFirst.find(after) != kNeverFirst.npos || before == kWordJoiner || after == kWordJoiner) return false;
  return before == U' ' || (before == U'-' && after > U'9') || before >= kFirstIdeographic ||
         after >= kFirstIdeographic;
}

/// How many lines the word from `begin` takes, broken wherever a line runs out, each line of it starting afresh.
std::size_t LinesOfWord(const std::vector<Letter>& letters, std::size_t begin, float wrap_width) {
  std::size_t lines = 1, line_begin = begin;
  float width = 0;
  for (std::size_t i = begin; i < letters.size() && letters[i].character != U'\n'; ++i) {
    if (i > begin && CanBreakBetween(letters[i - 1].character, letters[i].character)) break;
    width += letters[i].advance;
    if (i == line_begin || letters[i].character == U' ' || width <= wrap_width + kWrapTolerance) continue;
    ++lines;
    line_begin = i;
    width = letters[i].advance;
  }
  return lines;
}

/// Where the line that starts at `begin` ends: at a line feed, at the end of the text or at a wrap.
std::size_t FindLineEnd(const std::vector<Letter>& letters, std::size_t begin, float wrap_width) {
  std::size_t last_break = begin;
  float width = 0;
  for (std::size_t i = begin; i < letters.size(); ++i) {
    const char32_t character = letters[i].character;
    if (character == U'\n') return i;
    width += letters[i].advance;
    if (wrap_width <= 0 || i == begin) continue;
    if (CanBreakBetween(letters[i - 1].character, character)) last_break = i;
    if (character == U' ' || width <= wrap_width + kWrapTolerance) continue;
    // A word too long for any line is split anyway: it starts on this line where that saves one.
    if (last_break == begin || LinesOfWord(letters, i, wrap_width) < LinesOfWord(letters, last_break, wrap_width)) {
      return i;
    }
    return last_break;
  }
  return letters.size();
}

/// Where the line after the one that ends at `end` begins.
std::size_t NextLineBegin(const std::vector<Letter>& letters, std::size_t end) {
  return end < letters.size() && letters[end].character != U'\n' ? end : end + 1;
}

std::size_t CountLines(const std::vector<Letter>& letters, float wrap_width) {
  std::size_t count = 0;
  for (std::size_t begin = 0; begin <= letters.size(); ++count) {
    begin = NextLineBegin(letters, FindLineEnd(letters, begin, wrap_width));
  }
  return count;
}

/// Whether a line may start at `i`, the letter before it ending the line before.
bool BreaksBefore(const std::vector<Letter>& letters, std::size_t i) {
  return i > 0 && CanBreakBetween(letters[i - 1].character, letters[i].character);
}

/// The widest word, where every word fits within `wrap_width`; 0 where one doesn't, since that one is split anyway.
float WidestWord(const std::vector<Letter>& letters, float wrap_width) {
  float widest = 0, word = 0;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const char32_t character = letters[i].character;
    if (character == U'\n' || BreaksBefore(letters, i)) word = 0;
    if (character == U'\n') continue;
    word += letters[i].advance;
    if (character == U' ') continue;
    if (word > wrap_width + kWrapTolerance) return 0;
    widest = std::max(widest, word);
  }
  return widest;
}

/// The narrowest width at which the letters take no more lines than at `wrap_width`: wrapped there, the lines come
/// out as even as their breaks allow. A word that fits on a line stays whole, since lines only grow fewer as they
/// widen.
float BalancedWidth(const std::vector<Letter>& letters, float wrap_width) {
  const std::size_t lines = CountLines(letters, wrap_width);
  if (lines < 2) return wrap_width;
  float enough = wrap_width, too_narrow = 0;
  while (enough - too_narrow > kBalancePrecision) {
    const float middle = (enough + too_narrow) / 2;
    (CountLines(letters, middle) <= lines ? enough : too_narrow) = middle;
  }
  return std::max(enough, WidestWord(letters, wrap_width));
}

/// A paragraph's last line of one word, after a wrapped line of several, takes the word before it along where both
/// fit: "opens at level" over a lone "10." reads worse than "opens at" over "level 10.". `ends` are where each line
/// ends; `from` is the first line that may end a paragraph so.
void KeepLastWordCompany(const std::vector<Letter>& letters, std::vector<std::size_t>& ends, float wrap_width,
                         std::size_t from = 1) {
  const auto endsParagraph = [&](std::size_t end) { return end >= letters.size() || letters[end].character == U'\n'; };
  for (std::size_t line = std::max<std::size_t>(from, 1); line < ends.size(); ++line) {
    const std::size_t stop = ends[line];
    std::size_t& before = ends[line - 1];
    if (!endsParagraph(stop) || endsParagraph(before) || before >= stop) continue;
    const std::size_t last = before;
    const std::size_t begin = line > 1 ? NextLineBegin(letters, ends[line - 2]) : 0;
    bool oneWord = last > begin;
    for (std::size_t i = last + 1; i < stop && oneWord; ++i) oneWord = !BreaksBefore(letters, i);
    if (!oneWord) continue;
    std::size_t taken = last - 1;
    while (taken > begin && !BreaksBefore(letters, taken)) --taken;
    if (taken <= begin) continue;
    float width = 0;
    for (std::size_t i = taken; i < stop; ++i) width += letters[i].advance;
    if (width <= wrap_width + kWrapTolerance) before = taken;
  }
}

}  // namespace

std::vector<Letter> ParseText(std::string_view text, const TextStyle& style, bool rich) {
  Parser parser(style);
  parser.letters.reserve(text.size());
  for (std::size_t offset = 0; offset < text.size();) {
    const std::size_t close = rich && text[offset] == '<' ? text.find('>', offset) : text.npos;
    if (close != text.npos && parser.ApplyTag(text.substr(offset + 1, close - offset - 1))) {
      offset = close + 1;
    } else {
      parser.AddCharacter(NextCodePoint(text, offset));
    }
  }
  return std::move(parser.letters);
}

TextLayout BreakIntoLines(std::vector<Letter> letters, float wrap_width, float empty_size, float line_spacing,
                          LineFill fill) {
  const bool balanced = fill == LineFill::Balanced && wrap_width > 0;
  if (balanced) wrap_width = BalancedWidth(letters, wrap_width);
  std::vector<std::size_t> ends;
  for (std::size_t begin = 0; begin <= letters.size(); begin = NextLineBegin(letters, ends.back())) {
    ends.push_back(FindLineEnd(letters, begin, wrap_width));
  }
  // Balanced lines mind only the text's own last line, as they always did.
  if (balanced && ends.back() == letters.size()) KeepLastWordCompany(letters, ends, wrap_width, ends.size() - 1);
  if (fill == LineFill::Prose && wrap_width > 0) KeepLastWordCompany(letters, ends, wrap_width);
  TextLayout layout;
  float top = 0;
  std::size_t begin = 0;
  for (const std::size_t end : ends) {
    TextLine line{begin, end};
    // Spaces that end a line before a wrap or a line feed take no room; the text's own last ones are kept.
    const bool trimmed = line.end < letters.size();
    float size = line.begin == line.end ? empty_size : 0;
    float x = 0;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      letters[i].x = x;
      x += letters[i].advance;
      size = std::max(size, letters[i].style.size);
      if (!trimmed || letters[i].character != U' ') line.width = x;
    }
    line.top = top;
    line.baseline = top + size * font::kAscent;
    line.height = size * font::kLineHeight;
    top += line.height * line_spacing;
    layout.size = {std::max(layout.size.x, line.width), line.top + line.height};
    layout.lines.push_back(line);
    begin = NextLineBegin(letters, line.end);
  }
  layout.letters = std::move(letters);
  return layout;
}

bool SplitsAWord(const TextLayout& layout) {
  const std::vector<Letter>& letters = layout.letters;
  return std::ranges::any_of(layout.lines, [&](const TextLine& line) {
    return line.end > line.begin && line.end < letters.size() && letters[line.end].character != U'\n' &&
           !BreaksBefore(letters, line.end);
  });
}

}  // namespace tavu::gui
