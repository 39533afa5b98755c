#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/gui/group.h"
#include "engine/gui/image.h"
#include "engine/gui/sprite.h"
#include "engine/gui/text.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"
#include "tests/playtest/commands.h"
#include "tests/playtest/driver.h"
#include "tests/playtest/layout_check.h"
#include "tests/playtest/picture.h"
#include "tests/playtest/screen_reader.h"
#include "ui/modules/hud/notice_rules.h"

/// What the lines that read how things are drawn look at: how many icons a slot shows, their colour, whether a list's
/// cells stand whole in its view and the room between two of its cells.
namespace tavu::playtest {
namespace {

/// Less than this is no difference in screen units: a layout rounds to whole units.
constexpr float kUnitSlack = 0.5f;

/// The images drawn on and below the slot that show the sprite: not those that a mask cuts away or a group fades out.
int ImagesDrawing(const SceneObject& slot, const std::string& sprite) {
  int count = 0;
  for (const Handle<gui::Image>& image : slot.GetComponentsInChildren<gui::Image>()) {
    if (image->ShownSprite() && image->ShownSprite()->name == sprite && DrawnPart(*image)) ++count;
  }
  return count;
}

/// With an item, the index of one of a list's items of the panel's type: that cell alone.
std::optional<int> CellOf(const Step& step, int argument) {
  return step.ArgumentCount() > argument ? std::optional(step.Int(argument)) : std::nullopt;
}

void ExpectImageCount(Driver& driver, const Step& step) {
  const std::optional<int> cell = CellOf(step, 4);
  const auto count = [&] {
    int total = 0;
    for (const Handle<SceneObject>& slot : ShownSlots(step.Word(0), step.Word(1), cell)) {
      total += ImagesDrawing(*slot, step.Word(2));
    }
    return total;
  };
  Await(
      driver, [&] { return count() == step.Int(3); },
      [&] {
        if (ShownSlots(step.Word(0), step.Word(1), cell).empty()) {
          return std::string(cell ? "the cell or its slot is not shown" : "the slot is not shown");
        }
        return fmt::format("{} shown images draw {}", count(), step.Word(2));
      });
}

/// The sprite's pixels averaged as they cover it, an opaque one counting fully and a clear one not at all.
std::optional<Color> AverageOf(const gui::Sprite& sprite) {
  if (!sprite.texture) return std::nullopt;
  const Bitmap& pixels = sprite.texture->Pixels();
  if (pixels.width == 0 || pixels.height == 0) return std::nullopt;
  const auto span = [](float a, float b, int size) {
    const int from = std::clamp(static_cast<int>(std::floor(std::min(a, b) * size)), 0, size);
    const int to = std::clamp(static_cast<int>(std::ceil(std::max(a, b) * size)), 0, size);
    return std::pair(from, to);
  };
  const auto [left, right] = span(sprite.uv.min.x, sprite.uv.max.x, pixels.width);
  const auto [top, bottom] = span(sprite.uv.min.y, sprite.uv.max.y, pixels.height);
  double r = 0, g = 0, b = 0, cover = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const uint8_t* pixel = pixels.Pixel(x, y);
      const double alpha = pixel[3] / 255.0;
      r += pixel[0] / 255.0 * alpha;
      g += pixel[1] / 255.0 * alpha;
      b += pixel[2] / 255.0 * alpha;
      cover += alpha;
    }
  }
  if (cover == 0) return std::nullopt;
  return Color{static_cast<float>(r / cover), static_cast<float>(g / cover), static_cast<float>(b / cover), 1};
}

/// A colour as the graphic draws it: darkened and greyed as what stands above it has it, so that a button that can't
/// be pressed reads grey.
Color AsDrawn(const gui::Graphic& graphic, Color colour) {
  gui::Appearance appearance;
  for (const SceneObject* at = &graphic.Object(); at; at = at->Parent().Get()) {
    for (const auto& component : at->ComponentList()) {
      if (const auto* modifier = dynamic_cast<const gui::IAppearanceModifier*>(component.Get())) {
        modifier->Modify(appearance);
      }
    }
  }
  colour = colour * Color{appearance.brightness, appearance.brightness, appearance.brightness, 1};
  // A grey that spares a circle leaves some of its hue.
  if (appearance.grey || (graphic.Grey() && graphic.SparedCircle().z <= 0)) {
    const float luminance = 0.299f * colour.r + 0.587f * colour.g + 0.114f * colour.b;
    colour = {luminance, luminance, luminance, colour.a};
  }
  return colour;
}

/// The colour the slot is drawn in: its first drawn picture's, averaged and tinted, or else its first drawn letters', a
/// colour tag's aside. Nothing where a mask cuts it away or a group fades it out.
std::optional<Color> DrawnColour(const SceneObject& slot) {
  for (const Handle<gui::Image>& image : slot.GetComponentsInChildren<gui::Image>()) {
    if (!image->ShownSprite() || !DrawnPart(*image)) continue;
    const std::optional<Color> average = AverageOf(*image->ShownSprite());
    if (average) return AsDrawn(*image, *average * image->GetColor());
  }
  for (const Handle<gui::Text>& text : slot.GetComponentsInChildren<gui::Text>()) {
    if (DrawnPart(*text)) return AsDrawn(*text, text->GetColor());
  }
  return std::nullopt;
}

/// A colour as a player would name it: by its hue, or for one with little of it, by how light it is.
std::string NameOf(const Color& colour) {
  const float high = std::max({colour.r, colour.g, colour.b}), low = std::min({colour.r, colour.g, colour.b});
  if (high - low < 0.2f * high || high < 0.15f) return high > 0.85f ? "white" : high < 0.25f ? "black" : "grey";
  float hue = 0;
  if (high == colour.r) {
    hue = 60 * std::fmod((colour.g - colour.b) / (high - low) + 6, 6.0f);
  } else if (high == colour.g) {
    hue = 60 * ((colour.b - colour.r) / (high - low) + 2);
  } else {
    hue = 60 * ((colour.r - colour.g) / (high - low) + 4);
  }
  constexpr std::pair<float, const char*> kHues[] = {{15, "red"},   {45, "orange"}, {70, "yellow"},  {165, "green"},
                                                     {200, "cyan"}, {255, "blue"},  {330, "purple"}, {360, "red"}};
  return std::ranges::find_if(kHues, [&](const auto& bound) { return hue < bound.first; })->second;
}

std::string Hex(const Color& colour) {
  const auto byte = [](float channel) { return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); };
  return fmt::format("#{:02x}{:02x}{:02x}", byte(colour.r), byte(colour.g), byte(colour.b));
}

void CheckColourName(const std::string& name) {
  static constexpr std::string_view kNames[] = {"red",  "orange", "yellow", "green", "cyan",
                                                "blue", "purple", "white",  "grey",  "black"};
  if (std::ranges::count(kNames, name) == 0) {
    throw std::runtime_error(fmt::format("'{}' is none of {}", name, fmt::join(kNames, ", ")));
  }
}

void ExpectColour(Driver& driver, const Step& step) {
  CheckColourName(step.Word(2));
  // Every shown one, or that of one cell: a slot that some cells draw otherwise is what the line is for.
  const std::optional<int> cell = CellOf(step, 3);
  const auto other = [&]() -> std::optional<std::string> {
    const std::vector<Handle<SceneObject>> slots = ShownSlots(step.Word(0), step.Word(1), cell);
    if (slots.empty()) return cell ? "the cell or its slot is not shown" : "the slot is not shown";
    // One that a list's mask cuts away, or a fade hides, is not shown.
    bool drawn = false;
    for (const Handle<SceneObject>& slot : slots) {
      const std::optional<Color> colour = DrawnColour(*slot);
      if (!colour) continue;
      drawn = true;
      if (NameOf(*colour) != step.Word(2)) return fmt::format("it is drawn {} ({})", NameOf(*colour), Hex(*colour));
    }
    if (!drawn) return "the slot draws no picture or letters, or its list's mask or a fade hides them";
    return std::nullopt;
  };
  Await(driver, [&] { return !other(); }, [&] { return *other(); });
}

/// The pixels around where the last drawn screen camera that draws the object's layer shows that point of the object,
/// averaged: what colour a player sees the world there, lit as it is.
std::optional<std::string> WorldColourOther(const Step& step) {
  const Handle<SceneObject> object = World::Find(step.Word(0));
  if (!object) return "no active object is named " + step.Word(0);
  const Vec3 at = object->GetTransform().TransformPoint(
      step.ArgumentCount() > 2 ? Vec3(step.Number(2), step.Number(3), step.Number(4)) : Vec3(0));
  const Camera* seer = nullptr;
  Vec3 point{};
  for (const Camera* camera : Camera::All()) {
    const Vec3 shown = camera->WorldToScreenPoint(at);
    if (camera->target_texture || !camera->layers.Has(object->Layer()) || shown.z <= 0 ||
        !camera->PixelRect().Contains(Vec2(shown)) || (seer && camera->depth < seer->depth)) {
      continue;
    }
    seer = camera;
    point = shown;
  }
  if (!seer) return "no camera shows it on the screen";
  constexpr int kReach = 3;
  const Bitmap picture = ScreenPicture(false);
  const int x = static_cast<int>(point.x), y = picture.height - 1 - static_cast<int>(point.y);
  double r = 0, g = 0, b = 0, count = 0;
  for (int row = std::max(y - kReach, 0); row <= std::min(y + kReach, picture.height - 1); ++row) {
    for (int column = std::max(x - kReach, 0); column <= std::min(x + kReach, picture.width - 1); ++column) {
      const uint8_t* pixel = picture.Pixel(column, row);
      r += pixel[0], g += pixel[1], b += pixel[2], ++count;
    }
  }
  const auto share = [&](double sum) { return static_cast<float>(sum / count / 255); };
  const Color colour{share(r), share(g), share(b), 1};
  if (NameOf(colour) == step.Word(1)) return std::nullopt;
  return fmt::format("it is seen {} ({}) at {} {}", NameOf(colour), Hex(colour), x, y);
}

void ExpectWorldColour(Driver& driver, const Step& step) {
  CheckColourName(step.Word(1));
  Await(driver, [&] { return !WorldColourOther(step); }, [&] { return *WorldColourOther(step); });
}

float AreaOf(const Rect& rect) { return rect.IsEmpty() ? 0 : rect.Width() * rect.Height(); }

/// What an opaque frame drawn after it lies over, of what a shown one of the slot draws: its pictures alone, or
/// everything it draws with only what is not its own as covers; over more than `share` of what shows of the piece, or
/// with no share over more than a unit's square of it. Nothing when none is.
std::optional<std::string> OpaqueOver(const Step& step, bool picturesOnly, float share) {
  const std::vector<Handle<SceneObject>> slots = ShownSlots(step.Word(0), step.Word(1));
  if (slots.empty()) return "the slot is not shown";
  const std::vector<layout::Piece> pieces = layout::ReadScreen();
  for (const Handle<SceneObject>& slot : slots) {
    const auto under = [&](const layout::Piece& piece) { return std::ranges::count(piece.lineage, slot->Id()) > 0; };
    bool drawn = false;
    for (const layout::Piece& piece : pieces) {
      const Rect seen = layout::Visible(piece);
      if ((picturesOnly && piece.kind != layout::Piece::Kind::Icon) || !under(piece) || seen.IsEmpty()) continue;
      drawn = true;
      const float least = share > 0 ? AreaOf(seen) * share : 1;
      for (const layout::Piece& cover : pieces) {
        if (cover.kind == layout::Piece::Kind::Frame && (picturesOnly || !under(cover)) &&
            cover.shade >= NoticeRules::kOpaque && cover.order > piece.order &&
            AreaOf(layout::Visible(cover).Intersection(seen)) > least) {
          return fmt::format("{} of {} lies under {} of {}", piece.slot, piece.panel, cover.slot, cover.panel);
        }
      }
    }
    if (!drawn) return picturesOnly ? "the slot draws no picture" : "the slot draws nothing";
  }
  return std::nullopt;
}

/// What hides a picture of a shown one of the slot: an opaque frame drawn over most of what shows of it, such as a
/// cover over a face; nothing when each one's pictures show, if only dimmed.
std::optional<std::string> HiddenPicture(const Step& step) { return OpaqueOver(step, true, 0.5f); }

void ExpectSeen(Driver& driver, const Step& step) {
  Await(driver, [&] { return !HiddenPicture(step); }, [&] { return *HiddenPicture(step); });
}

/// What lies over a shown one of the slot: an opaque frame of something else drawn after one of its words, pictures or
/// frames and over part of it, as a page's title bar over a tip held beneath it; nothing when all of it is on top.
std::optional<std::string> CoveredPiece(const Step& step) { return OpaqueOver(step, false, 0); }

void ExpectOnTop(Driver& driver, const Step& step) {
  Await(driver, [&] { return !CoveredPiece(step); }, [&] { return *CoveredPiece(step); });
}

/// The shown cells of the list in the panel's slot, by their place in it.
std::vector<Handle<UIHolder>> CellsOf(const Step& step) {
  std::vector<Handle<UIHolder>> cells;
  const std::vector<Handle<SceneObject>> lists = ShownSlots(step.Word(0), step.Word(1));
  if (lists.empty()) return cells;
  for (const Handle<UIHolder>& view : ShownViews()) {
    if (view->isLstItem() && view->Object().IsChildOf(*lists.front())) cells.push_back(view);
  }
  std::ranges::sort(cells, {}, [](const Handle<UIHolder>& cell) { return cell->curIdxInList; });
  return cells;
}

/// The list's shown cells, and of those how many stand whole inside the masks above them.
std::pair<int, int> WholeOfShown(const Step& step) {
  const std::vector<Handle<UIHolder>> cells = CellsOf(step);
  const auto whole = std::ranges::count_if(cells, [](const Handle<UIHolder>& cell) {
    const Rect box = RectInUnits(cell->Object());
    const std::optional<Rect> room = MaskedRoom(cell->Object());
    return !room || (box.min.x >= room->min.x - kUnitSlack && box.min.y >= room->min.y - kUnitSlack &&
                     box.max.x <= room->max.x + kUnitSlack && box.max.y <= room->max.y + kUnitSlack);
  });
  return {static_cast<int>(whole), static_cast<int>(cells.size())};
}

void ExpectWhole(Driver& driver, const Step& step) {
  Await(
      driver, [&] { return WholeOfShown(step).first == step.Int(2); },
      [&] {
        if (ShownSlots(step.Word(0), step.Word(1)).empty()) return std::string("the slot is not shown");
        const auto [whole, shown] = WholeOfShown(step);
        return fmt::format("{} of its {} shown cells stand whole", whole, shown);
      });
}

/// The cell's rectangle, or with a sixth word that of the part of the cell it names, a slot of the cell or `SLOT/NAME`
/// an object beneath one, while it shows: a lock's plate, which only a locked cell shows.
std::optional<Rect> CellPart(const UIHolder& cell, const Step& step) {
  if (step.ArgumentCount() < 6) return RectInUnits(cell.Object());
  for (const Handle<SceneObject>& part : ShownSlots(EnumName(cell.typeID), step.Word(5), cell.curIdxInList)) {
    if (part->IsChildOf(cell.Object())) return RectInUnits(*part);
  }
  return std::nullopt;
}

/// Across from the first cell's (or its part's) right side to the second's left where they share a row, and otherwise
/// down from the first's foot to the second's head.
std::optional<float> CellGap(const Step& step) {
  const std::vector<Handle<UIHolder>> cells = CellsOf(step);
  const auto at = [&](int index) -> std::optional<Rect> {
    const auto found = std::ranges::find(cells, index, [](const Handle<UIHolder>& cell) { return cell->curIdxInList; });
    return found == cells.end() ? std::nullopt : CellPart(**found, step);
  };
  const std::optional<Rect> first = at(step.Int(2)), second = at(step.Int(3));
  if (!first || !second) return std::nullopt;
  const bool oneRow = std::min(first->max.y, second->max.y) - std::max(first->min.y, second->min.y) > kUnitSlack;
  return oneRow ? second->min.x - first->max.x : first->min.y - second->max.y;
}

void ExpectCellGap(Driver& driver, const Step& step) {
  Await(
      driver, [&] { return CellGap(step) && std::abs(*CellGap(step) - step.Number(4)) < kUnitSlack; },
      [&] {
        if (CellGap(step)) return fmt::format("the gap is {:.1f}", *CellGap(step));
        if (ShownSlots(step.Word(0), step.Word(1)).empty()) return std::string("the slot is not shown");
        return std::string(step.ArgumentCount() < 6 ? "the list shows not both cells" : "not both cells show the part");
      });
}

/// The first of what one cell of the list draws (its words, pictures and frames, as far as the masks let them show)
/// that lies over what another cell draws: a badge or a dot spilling onto the neighbour's corner.
std::optional<std::string> CellOverCell(const Step& step) {
  const std::vector<Handle<UIHolder>> cells = CellsOf(step);
  if (cells.size() < 2) return fmt::format("the list shows {} cells", cells.size());
  const std::vector<layout::Piece> pieces = layout::ReadScreen();
  struct Drawn {
    const layout::Piece* piece;
    int cell;
    Rect ink;
  };
  std::vector<Drawn> drawn;
  for (const layout::Piece& piece : pieces) {
    if (piece.kind != layout::Piece::Kind::Text && piece.kind != layout::Piece::Kind::Icon &&
        piece.kind != layout::Piece::Kind::Frame) {
      continue;
    }
    for (const Handle<UIHolder>& cell : cells) {
      if (std::ranges::count(piece.lineage, cell->Object().Id()) == 0) continue;
      const Rect ink = piece.clip ? piece.ink.Intersection(*piece.clip) : piece.ink;
      if (!ink.IsEmpty()) drawn.push_back({&piece, cell->curIdxInList, ink});
    }
  }
  for (const Drawn& one : drawn) {
    for (const Drawn& other : drawn) {
      if (one.cell >= other.cell) continue;
      const Rect both = one.ink.Intersection(other.ink);
      if (!both.IsEmpty() && both.Width() > kUnitSlack && both.Height() > kUnitSlack) {
        return fmt::format("{} of cell {} lies over {} of cell {}", one.piece->slot, one.cell, other.piece->slot,
                           other.cell);
      }
    }
  }
  return std::nullopt;
}

void ExpectCellsApart(Driver& driver, const Step& step) {
  Await(
      driver, [&] { return !CellOverCell(step); },
      [&] {
        if (ShownSlots(step.Word(0), step.Word(1)).empty()) return std::string("the slot is not shown");
        return CellOverCell(step).value_or("");
      });
}

}  // namespace

void AddDrawingCommands(CommandTable& commands) {
  commands.Add("expect-image-count PANEL SLOT SPRITE COUNT [ITEM]", ExpectImageCount);
  commands.Add("expect-colour PANEL SLOT COLOUR [ITEM]", ExpectColour);
  commands.Add("expect-world-colour OBJECT COLOUR [X Y Z]", ExpectWorldColour);
  commands.Add("expect-seen PANEL SLOT", ExpectSeen);
  commands.Add("expect-on-top PANEL SLOT", ExpectOnTop);
  commands.Add("expect-whole PANEL SLOT COUNT", ExpectWhole);
  commands.Add("expect-cell-gap PANEL SLOT ITEM ITEM UNITS [PART]", ExpectCellGap);
  commands.Add("expect-cells-apart PANEL SLOT", ExpectCellsApart);
}

}  // namespace tavu::playtest
