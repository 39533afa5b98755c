/*
 * Lays out, measures and draws a label's text. ParseText turns the string into letters and
 * BreakIntoLines places them on lines, both reached through LayOut. Drawing runs from BuildMesh
 * through LayOutToFit, which picks a scale and elides, to LineOrigins, which aligns what is left.
 * Measuring and the caret methods lay out at the full font size instead, and Measure keeps its
 * last results, since a layout is costly. Layouts measure down from the top of the text, while the
 * object's space has y growing upwards.
 */
#include "engine/gui/text.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/gui/atlas.h"
#include "engine/gui/font.h"
#include "engine/gui/layout.h"
#include "engine/gui/library.h"
#include "engine/gui/text_layout.h"

namespace tavu::gui {
namespace {

// The fit tries scales from 1 down to this one in steps of `kFitStep`: 1, 0.95, 0.9 and so on to
// 0.6.
constexpr float kSmallestFit = 0.6f;
constexpr float kFitStep = 0.05f;
constexpr float kFitTolerance = 1;
constexpr float kItalicSlant = 0.2f;
constexpr char32_t kEllipsis = U'…';

/// Ends a line that is wider than `width` with an ellipsis.
void Elide(TextLayout& layout, TextLine& line, float width) {
  // Each turn drops the last letter and turns the one before it into the ellipsis. With letters
  // and ellipsis 10 wide and a width of 35, five letters shrink to 40, then to 30: two letters and
  // the ellipsis. A line's first letter is never dropped, so a very narrow line may still
  // overflow.
  while (line.width > width + kFitTolerance && line.end > line.begin + 1) {
    --line.end;
    Letter& last = layout.letters[line.end - 1];
    // Clearing the sprite matters where the replaced letter was an inline picture, which would
    // otherwise be drawn in place of the ellipsis.
    last = {kEllipsis, last.style, nullptr,
            font::Advance(kEllipsis, last.style.bold, last.style.typeface) * last.style.size, last.x};
    line.width = last.x + last.advance;
  }
}

/// One drawing of the whole text: its shadow, its outline or its face.
struct Pass {
  Color color;
  Vec2 offset{0, 0};
  float outline = 0;
  bool face = false;
};

void AddLetter(GraphicMesh& mesh, const Letter& letter, Vec2 pen, const Pass& pass, float pixels_per_unit) {
  const TextStyle& style = letter.style;
  // Pictures and coloured glyphs keep their own colours and take only the pass's opacity.
  const Color untinted = Color::White().WithAlpha(pass.color.a);
  if (letter.sprite) {
    // The pen stands on the baseline, so the picture spans the full line height, from below the
    // baseline up to the ascent.
    const Rect area{pen + Vec2(0, (font::kAscent - font::kLineHeight) * style.size),
                    pen + Vec2(letter.advance, font::kAscent * style.size)};
    if (pass.face) mesh.AddQuad(area, untinted, letter.sprite->texture, letter.sprite->uv);
    return;
  }
  const atlas::Glyph& glyph = atlas::FindGlyph(letter.character, style.bold, style.typeface,
                                               style.size * pixels_per_unit, pass.outline * pixels_per_unit);
  if (!glyph.sprite.texture || (glyph.colored && !pass.face)) return;
  // A colour tag outranks the label's colour on the face alone; shadow and outline keep one colour
  // throughout.
  const Color color = glyph.colored ? untinted : pass.face && style.color ? *style.color * untinted : pass.color;
  mesh.AddQuad({pen + glyph.area.min * style.size, pen + glyph.area.max * style.size}, color, glyph.sprite.texture,
               glyph.sprite.uv);
  if (!style.italic) return;
  // Slants the quad just added, whose vertices are the mesh's last four. A corner 10 above the
  // baseline moves 2 to the right, and one below it moves left.
  for (GraphicMesh::Vertex& vertex : std::span(mesh.Vertices()).last(4)) {
    vertex.position.x += (vertex.position.y - pen.y) * kItalicSlant;
  }
}

/// How far across the spare width and down the spare height the alignment puts the lines, from 0 to 1.
Vec2 Along(TextAnchor alignment) {
  // Relies on TextAnchor listing its values row by row, left to right: LowerCenter is 7, which
  // gives column 1 and row 2, so 0.5 across and 1 down.
  const auto index = static_cast<int>(alignment);
  return {static_cast<float>(index % 3) / 2, static_cast<float>(index / 3) / 2};
}

float GapX(const TextLayout& layout, const TextLine& line, std::size_t index) {
  if (index < line.end) return layout.letters[index].x;
  return line.begin == line.end ? 0 : layout.letters[line.end - 1].x + layout.letters[line.end - 1].advance;
}

}  // namespace

TAVU_REFLECT(Text, Graphic, text_, font_size_, bold_, italic_, typeface_, alignment_, rich_text_, wrap_, balanced_,
             prose_, lines_, fit_, line_spacing_, outline_, outline_width_, shadow_, shadow_offset_, sized_to_content_,
             player_written_);

std::string Text::PlainText() const {
  std::string plain;
  // The default style will do, as only the characters are used. Inline pictures leave nothing
  // behind.
  for (const Letter& letter : ParseText(text_, {}, rich_text_)) {
    if (!letter.sprite) AppendCodePoint(plain, letter.character);
  }
  return plain;
}

void Text::SetOutline(Color color, float width) {
  // Effects don't enter into the measured size, so these setters need no Remeasure.
  Change(outline_, color);
  Change(outline_width_, width);
}

void Text::SetShadow(Color color, Vec2 offset) {
  Change(shadow_, color);
  Change(shadow_offset_, offset);
}

void Text::Remeasure() {
  if (const Handle<TemplateLayout> layout = GetComponentInParent<TemplateLayout>(Inactive::Include)) {
    layout->Refresh(TemplateLayout::Force::Yes);
  }
}

float Text::PreferredWidth() const { return std::ceil(Measure(0).x); }

float Text::HeightAt(float width) const { return std::ceil(Measure(width).y); }

Rect Text::LinesRect() const {
  const Rect area = GetRect().LocalRect();
  const Vec2 measured = Measure(area.Width());
  const Vec2 size{std::ceil(measured.x), std::ceil(measured.y)};
  const Vec2 along = Along(alignment_);
  const float left = area.min.x + (area.Width() - size.x) * along.x;
  const float top = area.max.y - (area.Height() - size.y) * along.y;
  return {{left, top - size.y}, {left + size.x, top}};
}

Vec2 Text::Measure(float width) const {
  Sizes& sizes = sizes_;
  // Every field that alters the unscaled layout must be compared and copied here, or a stale size
  // is returned. `wrap_` is absent because it chooses between the two stored sizes below.
  if (sizes.text != text_ || sizes.font_size != font_size_ || sizes.bold != bold_ || sizes.italic != italic_ ||
      sizes.rich_text != rich_text_ || sizes.balanced != balanced_ || sizes.prose != prose_ ||
      sizes.typeface != typeface_ || sizes.line_spacing != line_spacing_ || sizes.library != Library::Edition()) {
    sizes.text = text_;
    sizes.font_size = font_size_;
    sizes.bold = bold_;
    sizes.italic = italic_;
    sizes.rich_text = rich_text_;
    sizes.balanced = balanced_;
    sizes.prose = prose_;
    sizes.typeface = typeface_;
    sizes.line_spacing = line_spacing_;
    sizes.unwrapped.reset();
    sizes.wrapped.reset();
  }
  // A width that isn't positive breaks only at line feeds, as no wrapping does.
  const float wrap = wrap_ && width > 0 ? width : 0;
  // Separate slots let a caller alternate between PreferredWidth and HeightAt without laying out
  // each time. The wrapped one remembers a single width.
  std::optional<Vec2>& size = wrap > 0 ? sizes.wrapped : sizes.unwrapped;
  if (!size || (wrap > 0 && sizes.wrap_width != wrap)) {
    size = LayOut(wrap).size;
    sizes.wrap_width = wrap > 0 ? wrap : sizes.wrap_width;
    // Laying out may read the library's content for the first time.
    sizes.library = Library::Edition();
  }
  return *size;
}

float Text::HeightOfLines(int lines) const {
  // The first line counts in full and each further one adds its spacing, as BreakIntoLines stacks
  // them: three lines at a spacing of 1.5 make 1 + 2 * 1.5 = 4 line heights.
  return std::ceil(font_size_ * font::kLineHeight * (1 + (lines - 1) * line_spacing_));
}

Rect Text::CaretRect(int index) const {
  const TextLayout layout = LayOut(GetRect().Width());
  // The index counts parsed letters, not bytes or tags. A negative one means the first gap, and
  // one past the end lands after the last letter. A gap at a wrap belongs to the start of the
  // later line.
  const auto gap = static_cast<std::size_t>(std::max(index, 0));
  std::size_t row = 0;
  while (row + 1 < layout.lines.size() && layout.lines[row + 1].begin <= gap) ++row;
  const TextLine& line = layout.lines[row];
  const Vec2 top = LineOrigins(layout)[row] + Vec2(GapX(layout, line, gap), line.baseline - line.top);
  return {top - Vec2(0, line.height), top};
}

int Text::CaretIndexAt(Vec2 local_point) const {
  const TextLayout layout = LayOut(GetRect().Width());
  const std::vector<Vec2> origins = LineOrigins(layout);
  std::size_t row = 0;
  const auto top_of = [&](std::size_t i) { return origins[i].y + layout.lines[i].baseline - layout.lines[i].top; };
  while (row + 1 < origins.size() && local_point.y < top_of(row + 1)) ++row;
  std::size_t index = layout.lines[row].begin;
  // Passes each letter whose middle lies left of the point: for a letter at 10 that is 8 wide, a
  // point at 15 gives the gap after it, one at 13 the gap before.
  while (index < layout.lines[row].end &&
         origins[row].x + layout.letters[index].x + layout.letters[index].advance / 2 < local_point.x) {
    ++index;
  }
  return static_cast<int>(index);
}

void Text::BuildMesh(GraphicMesh& mesh) {
  if (text_.empty()) return;
  const TextLayout layout = LayOutToFit();
  const std::vector<Vec2> origins = LineOrigins(layout);
  const Color fade = Color::White().WithAlpha(GetColor().a);
  // The shadow is widened by the outline only while the outline is visible.
  const float outline = outline_.a > 0 ? outline_width_ : 0;
  const float pixels = PixelsPerUnit();
  // Each pass covers the whole text before the next, so no letter's shadow or outline is painted
  // over a neighbour's face.
  for (const Pass& pass : {Pass{shadow_ * fade, shadow_offset_, outline}, Pass{outline_ * fade, {0, 0}, outline},
                           Pass{.color = GetColor(), .face = true}}) {
    if (pass.color.a <= 0) continue;
    for (std::size_t row = 0; row < origins.size(); ++row) {
      // Puts baselines on whole pixels: at 2 pixels per unit, 10.3 becomes 21 / 2 = 10.5.
      const Vec2 origin = pass.offset + Vec2(origins[row].x, std::round(origins[row].y * pixels) / pixels);
      for (std::size_t i = layout.lines[row].begin; i < layout.lines[row].end; ++i) {
        const Letter& letter = layout.letters[i];
        if (letter.advance > 0) AddLetter(mesh, letter, origin + Vec2(letter.x, 0), pass, pixels);
      }
    }
  }
}

TextLayout Text::LayOut(float width, float scale) const {
  return LayOut(width, scale, balanced_ ? LineFill::Balanced : prose_ ? LineFill::Prose : LineFill::Greedy);
}

TextLayout Text::LayOut(float width, float scale, LineFill fill) const {
  const auto size = static_cast<float>(font_size_);
  std::vector<Letter> letters = ParseText(text_, {size, bold_, italic_, typeface_}, rich_text_);
  // Scaling after parsing shrinks sizes set by tags and inline pictures in proportion. The wrap
  // width stays unscaled, so smaller letters get more room per line.
  for (Letter& letter : letters) {
    letter.style.size *= scale;
    letter.advance *= scale;
  }
  return BreakIntoLines(std::move(letters), wrap_ ? width : 0, size * scale, line_spacing_, fill);
}

TextLayout Text::FittedLayout() const {
  const Vec2 room = GetRect().Size();
  TextLayout layout = LayOut(room.x);
  if (!fit_ || room.x <= 0) return layout;
  // A single line may stand taller than its rectangle.
  const auto fits = [&](const TextLayout& laid) {
    return laid.size.x <= room.x + kFitTolerance && (laid.lines.size() <= 1 || laid.size.y <= room.y + kFitTolerance);
  };
  // Smaller letters read better than a word split across lines: lines that split one are drawn, at the largest size
  // that fits them, only where no size down to the smallest keeps every word whole. Words that a player wrote keep
  // their size and break as they always did: a name among others reads at theirs, in halves where it is balanced.
  std::optional<TextLayout> split;
  for (float scale = 1;;) {
    // Even lines are worth no smaller letters: where they don't fit, plain ones at this size may.
    if (balanced_ && !fits(layout)) {
      TextLayout plain = LayOut(room.x, scale, LineFill::Greedy);
      if (fits(plain)) layout = std::move(plain);
    }
    if (fits(layout)) {
      if (player_written_ || !SplitsAWord(layout)) return layout;
      if (!split) split = layout;
    }
    scale -= kFitStep;
    // The half step of slack keeps rounding errors in the repeated subtraction from skipping the
    // smallest scale.
    if (scale <= kSmallestFit - kFitStep / 2) break;
    layout = LayOut(room.x, scale);
  }
  // Where nothing fitted, this is the layout at the smallest scale, whose overlong lines
  // LayOutToFit then elides.
  return split ? *std::move(split) : layout;
}

TextLayout Text::LayOutToFit() const {
  TextLayout layout = FittedLayout();
  if (fit_ && GetRect().Width() > 0) {
    for (TextLine& line : layout.lines) Elide(layout, line, GetRect().Width());
  }
  return layout;
}

std::vector<Vec2> Text::LineOrigins(const TextLayout& layout) const {
  const Rect area = GetRect().LocalRect();
  const Vec2 along = Along(alignment_);
  const float top = area.max.y - (area.Height() - layout.size.y) * along.y;
  std::vector<Vec2> origins;
  for (const TextLine& line : layout.lines) {
    // Each line is aligned by its own width, which Elide has already updated for drawing: a line
    // of 60 in a width of 100 starts at 20 when centred.
    origins.emplace_back(area.min.x + (area.Width() - line.width) * along.x, top - line.baseline);
  }
  return origins;
}

}  // namespace tavu::gui
