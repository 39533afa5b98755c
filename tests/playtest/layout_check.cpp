#include "tests/playtest/layout_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <regex>
#include <span>
#include <stdexcept>

#include "engine/animation/clip_player.h"
#include "engine/assets/xml_file.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/gui/button.h"
#include "engine/gui/canvas.h"
#include "engine/gui/events.h"
#include "engine/gui/font.h"
#include "engine/gui/group.h"
#include "engine/gui/image.h"
#include "engine/gui/library.h"
#include "engine/gui/scroll_view.h"
#include "engine/gui/sprite.h"
#include "engine/gui/sprite_source.h"
#include "engine/gui/text.h"
#include "engine/gui/text_layout.h"
#include "tests/playtest/screen_reader.h"
#include "ui/framework/ui_event_listener.h"
#include "ui/framework/ui_holder.h"
#include "ui/modules/efx_particle.h"
#include "ui/modules/guide/guide_views.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/hud/notice_board.h"
#include "ui/modules/hud/notice_places.h"
#include "ui/modules/hud/notice_rules.h"
#include "ui/widgets/ui_prog_bar.h"

namespace tavu::playtest::layout {
namespace {

// What the notices are placed by, the check reads as the placer does.
using NoticeRules::kBarFoot, NoticeRules::kBarRim, NoticeRules::kDimming, NoticeRules::kRoom,
    NoticeRules::kLargestControl, NoticeRules::kLargestPicture, NoticeRules::kOpaque, NoticeRules::kRim,
    NoticeRules::kSliver, NoticeRules::kUnseen, NoticeRules::kWatermark, NoticeRules::kRoomTag,
    NoticeRules::kButtonRoomTag, NoticeRules::kRowRoomTag, NoticeRules::kSubjectTag;
/// Letters closer than this many letter sizes read as one word.
constexpr float kWordGap = 0.2f;
/// A badge, a count or a label on its icon's corner, may cover so much of it.
constexpr float kBadgeShare = 0.25f;
/// A frame at least this opaque is one that a text may lie on; a text lies on it when this much of it does.
constexpr float kFramed = 0.3f, kMostly = 0.5f;
/// Letters closer than this to the side of the frame they lie on are on its rim, or past it; above and below, a line
/// may fill its frame.
constexpr float kEdgeRoom = 3;
/// An emoji's picture leaves this share of its square clear on each side.
constexpr float kIconMargin = 0.12f;
/// How far a letter reaches above and below its baseline, in letter sizes.
constexpr float kInkAscent = 0.72f, kInkDescent = 0.2f;
// How far the engine lets a fitted text pass its box.
constexpr float kFitTolerance = 1;

/// A window's close button, as the theme names it.
constexpr std::string_view kCloseName = "Btn_Close";
/// The mark of a window's help button, the close's match in the other corner.
constexpr std::string_view kHelpSprite = "help";
/// Of a window's close or ribbon, a window over it may cover no more than this share and no less than the rest: less
/// shows as a second close or ribbon beside the upper window's.
constexpr float kPeekShare = 0.05f;
/// The least a fingertip hits without missing, on a phone held upright, in units of the layout's 720 across: under
/// the 60 that is comfortable, over the 44 that the arena's stacked buttons had.
constexpr float kFingertip = 48, kLayoutWidth = 720;
/// Of a neighbour's picture, so much under a control's tap area past its own picture takes that edge's taps: a strip a
/// sliver deep along half a fingertip.
constexpr float kStrayArea = kSliver * kFingertip / 2;

/// A fingertip's target on the screen, which a phone held either way has as wide as its shorter side.
float Finger(const Rect& screen) { return kFingertip * std::min(screen.Width(), screen.Height()) / kLayoutWidth; }

float Area(const Rect& rect) { return rect.IsEmpty() ? 0 : rect.Width() * rect.Height(); }

bool Contains(const Rect& outer, const Rect& inner) {
  return outer.min.x <= inner.min.x + 1 && outer.min.y <= inner.min.y + 1 && outer.max.x >= inner.max.x - 1 &&
         outer.max.y >= inner.max.y - 1;
}

bool Inherits(const Piece& piece, int id) { return std::ranges::count(piece.lineage, id) > 0; }

Finding Found(const Piece& piece, std::string kind, std::string detail) {
  return {piece.panel, piece.slot, piece.made, std::move(kind), std::move(detail)};
}

std::string Named(const Piece& piece) {
  return piece.kind == Piece::Kind::Text ? fmt::format("{} {} \"{}\"", piece.panel, piece.slot, piece.text)
                                         : fmt::format("{} {}", piece.panel, piece.slot);
}

/// Texts or pictures laid exactly over each other on purpose, such as a glow drawn under a label.
bool Layered(const Piece& a, const Piece& b) { return a.box == b.box && a.text == b.text; }

void CheckText(const Piece& text, std::vector<Finding>& found) {
  if (const auto what = Placeholder(text.text); what && !text.playerWritten) {
    found.push_back(Found(text, "placeholder", *what));
  }
  const auto size = [](const Rect& rect) { return fmt::format("{:.0f} x {:.0f}", rect.Width(), rect.Height()); };
  if (text.tooWide) {
    found.push_back(Found(text, "cut", fmt::format("\"{}\" needs more than its box of {}", text.text, size(text.box))));
  }
  if (text.tooTall) {
    found.push_back(
        Found(text, "taller", fmt::format("\"{}\" stands taller than its box of {}", text.text, size(text.box))));
  }
}

/// A list's edge cuts the text's letters where no scrolling brings the rest into view: across the way it scrolls, as a
/// condition under a button of a row that scrolls sideways cut after its second line, or along it where the lines fit
/// the view, as a row that stands past the foot of the lines.
void CheckHeld(const Piece& text, std::vector<Finding>& found) {
  if (!text.held) return;
  const Rect& edge = *text.held;
  for (const int axis : {0, 1}) {
    if (text.ink.min[axis] < edge.min[axis] - kSliver || text.ink.max[axis] > edge.max[axis] + kSliver) {
      found.push_back(
          Found(text, "clipped",
                fmt::format("\"{}\" is cut by its list's {} edge", text.text, axis == 0 ? "side" : "top or foot")));
      return;
    }
  }
}

/// The text lies mostly on a frame of its own panel, drawn before it, and reaches past the frame's edge: "Today" half
/// off its card. Only the frame nearest beneath it counts, as a title's ribbon over its window.
void CheckFrame(const Piece& text, const std::vector<const Piece*>& seen, std::vector<Finding>& found) {
  for (auto frame = seen.rbegin(); frame != seen.rend(); ++frame) {
    if ((*frame)->order > text.order || !LiesOn(text, **frame)) continue;
    if (!(*frame)->round && Outside(text, **frame)) {
      found.push_back(
          Found(text, "outside", fmt::format("\"{}\" reaches past the edge of {}", text.text, Named(**frame))));
    }
    return;
  }
}

void CheckPair(const Piece& lower, const Piece& upper, const std::vector<Piece>& pieces, std::vector<Finding>& found) {
  const bool texts = lower.kind == Piece::Kind::Text && upper.kind == Piece::Kind::Text;
  if (Layered(lower, upper) || CoveredBetween(lower, upper, pieces)) return;
  if (texts) {
    for (const auto& [left, right] : {std::pair(&lower, &upper), std::pair(&upper, &lower)}) {
      if (Touch(*left, *right)) {
        const float gap = Visible(*right).min.x - Visible(*left).max.x;
        found.push_back(Found(*left, "touch", fmt::format("{:.0f} from {}", gap, Named(*right))));
      }
    }
  }
  if (!Overlap(Visible(lower), Visible(upper))) return;
  if (texts) {
    found.push_back(Found(upper, "overlap", "over " + Named(lower)));
    return;
  }
  const Piece& text = lower.kind == Piece::Kind::Text ? lower : upper;
  const Piece& icon = lower.kind == Piece::Kind::Icon ? lower : upper;
  if (icon.pointer) {
    const bool pointedAt =
        icon.pointsAt && Area(Visible(text).Intersection(*icon.pointsAt)) >= kMostly * Area(Visible(text));
    if (!pointedAt) found.push_back(Found(icon, "overlap", "over " + Named(text)));
  } else if (!BadgeOf(text, icon)) {
    found.push_back(Found(text, "overlap", "and the icon " + Named(icon)));
  }
}

/// The frame crosses the bar's edge; one that lies wholly over or under it, as a page's backdrop does, doesn't.
bool Crosses(const Piece& bar, const Piece& frame) {
  return !frame.passing && !Inherits(frame, bar.lineage.front()) && Overlap(Visible(frame), bar.box) &&
         !Contains(Visible(frame), bar.box);
}

/// How much of the area the pictures cover, sampled on a grid.
float ShareCovered(const Rect& area, const std::vector<const Piece*>& covers) {
  constexpr int kSteps = 12;
  int covered = 0;
  for (int i = 0; i < kSteps; ++i) {
    for (int j = 0; j < kSteps; ++j) {
      const Vec2 point = area.min + area.Size() * Vec2((i + 0.5f) / kSteps, (j + 0.5f) / kSteps);
      covered += std::ranges::any_of(covers, [&](const Piece* cover) { return Visible(*cover).Contains(point); });
    }
  }
  return static_cast<float>(covered) / (kSteps * kSteps);
}

bool HiddenBelow(const Piece& piece, const Piece& notice, const std::vector<const Piece*>& seen, float shade);

std::string Where(const Rect& rect) {
  return fmt::format("{:.0f}..{:.0f} x {:.0f}..{:.0f}", rect.min.x, rect.max.x, rect.min.y, rect.max.y);
}

/// The windows' rims that show, by the object that draws them.
std::map<int, const Piece*> Rims(const std::vector<const Piece*>& seen) {
  std::map<int, const Piece*> rims;
  for (const Piece* piece : seen) {
    if (piece->kind == Piece::Kind::Frame && piece->rim) rims.emplace(piece->lineage.front(), piece);
  }
  return rims;
}

/// A window's close or help that reaches past the rim of the window it stands in, as the award window's close did past
/// its right edge: a window opened over it as large as it then leaves that part showing, and it reads as off its
/// window. Its corner, within the rim, is where it belongs.
void CheckCorners(const std::vector<Piece>& pieces, const std::vector<const Piece*>& seen,
                  std::vector<Finding>& found) {
  const std::map<int, const Piece*> rims = Rims(seen);
  for (const Piece& corner : pieces) {
    const Rect shown = Visible(corner);
    if (corner.kind != Piece::Kind::Kept || !corner.closer || corner.quiet || corner.passing || shown.IsEmpty()) {
      continue;
    }
    const auto own = std::ranges::find_if(corner.lineage, [&](int id) { return rims.contains(id); });
    if (own == corner.lineage.end()) continue;
    const Rect rim = Visible(*rims.at(*own));
    if (Contains(rim, shown)) continue;
    const float past =
        std::max({rim.min.x - shown.min.x, rim.min.y - shown.min.y, shown.max.x - rim.max.x, shown.max.y - rim.max.y});
    found.push_back(Found(corner, "past-rim",
                          fmt::format("the window's {} at {} reaches {:.0f} past the rim of its window at {}",
                                      corner.help ? "help" : "close", Where(shown), past, Where(rim))));
  }
}

/// A window's close, help or ribbon that another panel's window (its rim, ribbon or close), opened over it, covers in
/// part: it peeks out beside the upper window's own, as the Found a Guild window's close did round the cost question,
/// and the guild raid's help beside the chapters' window. Covered whole, or left whole, it reads as one window over
/// another.
void CheckPeeking(const std::vector<Piece>& pieces, const std::vector<const Piece*>& seen,
                  std::vector<Finding>& found) {
  const std::map<int, const Piece*> windows = Rims(seen);
  std::set<int> bars;
  for (const Piece& bar : pieces) {
    if (bar.kind == Piece::Kind::Bar && !bar.lineage.empty()) bars.insert(bar.lineage.front());
  }
  const auto inWindow = [&](const Piece& piece) {
    return std::ranges::any_of(piece.lineage, [&](int id) { return windows.contains(id); });
  };
  for (const Piece& lower : pieces) {
    const bool closer = lower.kind == Piece::Kind::Kept && lower.closer;
    const bool ribbon = lower.kind == Piece::Kind::Frame && lower.band;
    const Rect shown = Visible(lower);
    if ((!closer && !ribbon) || lower.quiet || lower.passing || shown.IsEmpty() || !inWindow(lower)) continue;
    std::vector<const Piece*> covers;
    for (const Piece* cover : seen) {
      if (cover->kind == Piece::Kind::Frame && cover->order > lower.order && cover->view != lower.view &&
          cover->shade >= kOpaque && !cover->passing && !cover->quiet && !bars.contains(cover->view) &&
          inWindow(*cover)) {
        covers.push_back(cover);
      }
    }
    const float share = ShareCovered(shown, covers);
    if (share <= kPeekShare || share >= 1 - kPeekShare) continue;
    // Named by the upper window's rim, where one is over it.
    const Piece* upper = nullptr;
    for (const Piece* cover : covers) {
      if (Overlap(Visible(*cover), shown) && (!upper || (cover->rim && !upper->rim))) upper = cover;
    }
    // A ribbon under the dimmed screen of a dialog reads as the background the dialog stands on.
    if (ribbon && upper && HiddenBelow(lower, *upper, seen, kDimming)) continue;
    found.push_back(Found(lower, "peeking",
                          fmt::format("the window's {} at {} shows {:.0f}% beside {} of {} over it",
                                      !closer      ? "ribbon"
                                      : lower.help ? "help"
                                                   : "close",
                                      Where(shown), 100 * (1 - share), upper ? Where(Visible(*upper)) : "a window",
                                      upper ? upper->panel : "another")));
  }
}

/// A control whose tap area reaches past its own picture over part of a neighbour's, and lies over the neighbour there:
/// a finger aimed at the neighbour's edge takes the wrong one, as the carnival's points pill took its prize's foot.
/// Tap areas that meet in the gap between the pictures take nothing from either, and where another picture lies over
/// the neighbour's a player sees that one instead, and a list's mask keeps taps from what it cuts off.
void CheckTapOver(const std::vector<Piece>& pieces, const std::vector<const Piece*>& seen,
                  std::vector<Finding>& found) {
  std::vector<const Piece*> taps;
  for (const Piece& tap : pieces) {
    if (tap.kind == Piece::Kind::Tap && !tap.quiet && !tap.lineage.empty()) taps.push_back(&tap);
  }
  const auto in = [](const std::vector<Rect>& rects, Vec2 point) {
    return std::ranges::any_of(rects, [&](const Rect& rect) { return rect.Contains(point); });
  };
  for (const Piece* upper : taps) {
    for (const Piece* lower : taps) {
      // A control within another is no neighbour: the inner one takes what lies on it.
      if (lower->order >= upper->order || lower->view != upper->view || Inherits(*upper, lower->lineage.front()) ||
          Inherits(*lower, upper->lineage.front())) {
        continue;
      }
      const Rect reach = Visible(*upper);
      std::optional<Rect> reached;
      for (const Rect& picture : lower->pictures) {
        if (!Overlap(picture, reach)) continue;
        const Rect both = picture.Intersection(reach);
        reached = reached ? Rect{glm::min(reached->min, both.min), glm::max(reached->max, both.max)} : both;
      }
      if (!reached) continue;
      const auto hidden = [&](Vec2 point) {
        return std::ranges::any_of(seen, [&](const Piece* cover) {
          return cover->kind == Piece::Kind::Frame && cover->shade >= kOpaque && cover->order > lower->order &&
                 !Inherits(*cover, lower->lineage.front()) && Visible(*cover).Contains(point);
        });
      };
      constexpr int kSteps = 16;
      int stray = 0;
      for (int i = 0; i < kSteps; ++i) {
        for (int j = 0; j < kSteps; ++j) {
          const Vec2 point = reached->min + reached->Size() * Vec2((i + 0.5f) / kSteps, (j + 0.5f) / kSteps);
          stray += reach.Contains(point) && in(lower->pictures, point) && !in(upper->pictures, point) && !hidden(point);
        }
      }
      const float area = Area(*reached) * static_cast<float>(stray) / (kSteps * kSteps);
      if (area < kStrayArea) continue;
      found.push_back(Found(*upper, "tap-over",
                            fmt::format("its tap area at {} takes {:.0f} square units of the picture of {} at {}",
                                        Where(reach), area, Named(*lower), Where(*reached))));
    }
  }
}

/// The bar's own parts are the bar: only another panel's page hides it.
bool BarHidden(const Piece& bar, const std::vector<const Piece*>& seen) {
  return std::ranges::any_of(seen, [&](const Piece* cover) {
    return cover->kind == Piece::Kind::Frame && cover->shade >= kOpaque && cover->order > bar.order &&
           !Inherits(*cover, bar.lineage.front()) && Contains(Visible(*cover), bar.box);
  });
}

/// Each panel's outermost frame that crosses a bar that shows.
void CheckBar(const Piece& bar, const std::vector<const Piece*>& seen, std::vector<Finding>& found) {
  if (BarHidden(bar, seen)) return;
  std::set<int> views;
  for (const Piece* frame : seen) {
    if (frame->kind != Piece::Kind::Frame || frame->quiet || !Crosses(bar, *frame) ||
        !views.insert(frame->view).second) {
      continue;
    }
    found.push_back(
        Found(*frame, "over-bar", fmt::format("{} the {}", frame->order > bar.order ? "over" : "under", bar.panel)));
  }
}

/// A picture drawn after the piece and before the notice, that hides or dims what lies beneath it, covers all of it:
/// a player doesn't read it while the notice is there. A button's own pictures are its face, as a portrait's frame is.
bool HiddenBelow(const Piece& piece, const Piece& notice, const std::vector<const Piece*>& seen,
                 float shade = kDimming) {
  const Rect shown = Visible(piece);
  const bool face = piece.kind == Piece::Kind::Kept && !piece.gauge && !piece.progress && !piece.lineage.empty();
  return std::ranges::any_of(seen, [&](const Piece* cover) {
    return cover->kind == Piece::Kind::Frame && cover->shade >= shade && cover->order > piece.order &&
           cover->order < notice.order && Contains(Visible(*cover), shown) &&
           !(face && Inherits(*cover, piece.lineage.front()));
  });
}

/// The top bar's object, 0 when it doesn't show.
int TopBar(const std::vector<Piece>& pieces) {
  const auto bar = std::ranges::find_if(pieces, [](const Piece& piece) {
    return piece.kind == Piece::Kind::Bar && piece.panel == "CommonTop" && !piece.lineage.empty();
  });
  return bar == pieces.end() ? 0 : bar->lineage.front();
}

/// A figure of the top bar, its own or of the items it shows, or one of its gauges: what a player reads there at every
/// moment, gold and power among them; not the announcements that scroll under its strip's mask.
bool TopFigure(const Piece& piece, int topBar) {
  return topBar != 0 && (piece.kind == Piece::Kind::Text || piece.gauge) &&
         NoticeRules::IsTopBarFigure(Inherits(piece, topBar), piece.announced);
}

/// What of it a box keeps off: a rim's four sides, the whole of the rest.
std::vector<Rect> FramingParts(const Piece& piece) {
  const Rect shown = Visible(piece);
  if (!piece.rim) return {shown};
  const float across = std::min(kRim, shown.Width() / 2), down = std::min(kRim, shown.Height() / 2);
  return {{shown.min, {shown.max.x, shown.min.y + down}},
          {{shown.min.x, shown.max.y - down}, shown.max},
          {shown.min, {shown.min.x + across, shown.max.y}},
          {{shown.max.x - across, shown.min.y}, shown.max}};
}

/// The rooms of the windows on top, where the notice may stand over what they show: those that nothing hides.
std::vector<const Piece*> RoomsFor(const Piece& notice, const std::vector<const Piece*>& seen,
                                   const std::vector<Piece>& pieces) {
  std::vector<const Piece*> rooms;
  for (const Piece& room : pieces) {
    if (room.kind == Piece::Kind::Room && !HiddenBelow(room, notice, seen)) rooms.push_back(&room);
  }
  return rooms;
}

std::vector<Rect> Boxes(const std::vector<const Piece*>& pieces) {
  std::vector<Rect> boxes;
  for (const Piece* piece : pieces) boxes.push_back(piece->box);
  return boxes;
}

/// What of the piece a notice keeps its room around, as the placer reads it.
Rect KeptBox(const Piece& piece) {
  if (!piece.keptBox) return Visible(piece);
  const Rect kept = piece.clip ? piece.keptBox->Intersection(*piece.clip) : *piece.keptBox;
  return kept.IsEmpty() ? Rect{} : kept;
}

/// What a notice keeps clear of, as the check reads the screen: the fixed texts and buttons alone, and everything, with
/// the windows' rims, the titles' bands and the bars; and the rooms where the windows on top let it stand over what
/// they show.
struct Clear {
  std::vector<Rect> fixed, all, places;
  /// The top bar's figures and gauges, and the other notices: what a notice keeps off before any other word.
  std::vector<Rect> figures;
  std::vector<const Piece*> rooms;
};

/// A figure of the top bar beneath a dialog's dimmed screen, through which it shows, under one of the board's lines,
/// which keep off it there as over the town.
bool DimmedFigure(const Piece& piece, const Piece& notice, const std::vector<const Piece*>& seen, int topBar) {
  return notice.panel == "NoticeBoard" && TopFigure(piece, topBar) && !HiddenBelow(piece, notice, seen, kOpaque);
}

/// The piece as the placer writes it down, for its own rule of what a room yields: a mask makes anything but a picture
/// its list's row; texts and the window's subject are words; a greyed button's face, which takes no taps, is a picture.
NoticePlaces::Writing AsWriting(const Piece& piece) {
  using Kind = NoticePlaces::Writing::Kind;
  const bool picture =
      !piece.subject && (piece.kind == Piece::Kind::Icon ||
                         (piece.kind == Piece::Kind::Kept && !piece.face && !piece.gauge && !piece.progress));
  const Kind kind = picture                            ? Kind::Picture
                    : piece.kind == Piece::Kind::Bar   ? Kind::Bar
                    : piece.clip                       ? Kind::Row
                    : piece.kind == Piece::Kind::Frame ? Kind::Frame
                                                       : Kind::Fixed;
  return {.kind = kind,
          .face = piece.face,
          .window = piece.view,
          .item = piece.item,
          .words = piece.subject || piece.kind == Piece::Kind::Text};
}

/// The piece lies wholly in a room that yields it, by the placer's own rule (`NoticePlaces::YieldOf`).
bool Yields(const Piece& piece, const std::vector<const Piece*>& rooms) {
  const Rect shown = Visible(piece);
  const NoticePlaces::Writing writing = AsWriting(piece);
  return std::ranges::any_of(rooms, [&](const Piece* room) {
    const NoticePlaces::Room placerRoom{.faces = room->overButtons, .rows = room->overRows, .window = room->view};
    return Contains(room->box, shown) && NoticePlaces::YieldOf(writing, placerRoom) != NoticePlaces::Yield::No;
  });
}

Clear ClearOf(const Piece& notice, const std::vector<const Piece*>& seen, const std::vector<Piece>& pieces) {
  Clear clear;
  const int topBar = TopBar(pieces);
  clear.rooms = RoomsFor(notice, seen, pieces);
  clear.places = Boxes(clear.rooms);
  const auto keep = [&](const Piece& piece) {
    // The developer's windows are not checked, but their words are there to read.
    if (piece.view == notice.view || Visible(piece).IsEmpty()) return;
    if (piece.fighter && notice.panel == "Tip_ValsChange") return;
    if (piece.notice) {
      // The other notices, whole.
      if (piece.kind == Piece::Kind::Frame || piece.kind == Piece::Kind::Text) {
        clear.fixed.push_back(Visible(piece));
        clear.all.push_back(Visible(piece));
        clear.figures.push_back(Visible(piece));
      }
      return;
    }
    if (piece.passing) return;
    if (!piece.gauge && !piece.fighter && HiddenBelow(piece, notice, seen)) {
      // The board's lines keep off the top bar's figures through a dialog's dimmed screen too, as the placer has them.
      if (DimmedFigure(piece, notice, seen, topBar)) {
        clear.figures.push_back(KeptBox(piece));
        clear.fixed.push_back(KeptBox(piece));
        clear.all.push_back(KeptBox(piece));
      }
      return;
    }
    const Rect shown = KeptBox(piece);
    const bool yields = Yields(piece, clear.rooms);
    if (TopFigure(piece, topBar) && !yields) clear.figures.push_back(shown);
    switch (piece.kind) {
      case Piece::Kind::Text:
        if (yields) break;
        // A figure that a mask of the top bar clips still goes before any fixed text, as the placer weighs it.
        if (!piece.clip || TopFigure(piece, topBar)) clear.fixed.push_back(shown);
        clear.all.push_back(shown);
        break;
      case Piece::Kind::Icon:
        if (!yields) clear.all.push_back(shown);
        break;
      case Piece::Kind::Kept:
        if (yields) break;
        if (piece.fixed) clear.fixed.push_back(shown);
        clear.all.push_back(shown);
        break;
      // A window's rim, a title's band and a bar are kept clear of as rows are, before a fixed text is covered.
      case Piece::Kind::Frame:
        if ((piece.band || piece.rim) && !yields) std::ranges::copy(FramingParts(piece), std::back_inserter(clear.all));
        break;
      case Piece::Kind::Bar:
        clear.all.push_back(
            {{shown.min.x, piece.panel == "CommonTop" ? std::min(shown.max.y, shown.min.y + kBarFoot) : shown.min.y},
             shown.max});
        // The top bar's foot is free but for the rim along its edge.
        if (piece.panel == "CommonTop")
          clear.all.push_back({shown.min, {shown.max.x, shown.min.y + std::min(kBarRim, shown.Height() / 2)}});
        break;
      default:
        break;
    }
    // Around a town's sign and over its house, as the placer keeps off them.
    if (piece.panel == "ItemMajorMainMenu" && (piece.kind == Piece::Kind::Kept || piece.kind == Piece::Kind::Frame)) {
      for (std::vector<Rect>* kept : {&clear.fixed, &clear.all}) kept->push_back(NoticePlaces::SignKept(piece.box));
    }
  };
  for (const Piece* piece : seen) keep(*piece);
  for (const Piece& piece : pieces) {
    if (piece.kind == Piece::Kind::Kept || piece.kind == Piece::Kind::Bar) keep(piece);
    // The lesson's box is read as the other notices are, whole: a place over it is no room.
    if (piece.kind == Piece::Kind::GuideBox && piece.order < notice.order) {
      clear.fixed.push_back(piece.box);
      clear.all.push_back(piece.box);
      clear.figures.push_back(piece.box);
    }
  }
  return clear;
}

/// The frames that move with the notice: a tip's all; of the board's lines, those that stand together with it, since
/// they move as one only while they do, and apart each on its own.
std::vector<const Piece*> MovesWith(const Piece& notice, const std::vector<const Piece*>& seen) {
  Rect whole = Visible(notice);
  std::vector<const Piece*> group;
  const bool board = notice.panel == "NoticeBoard";
  for (bool grew = true; grew;) {
    grew = false;
    for (const Piece* part : seen) {
      if (part->view != notice.view || part->kind != Piece::Kind::Frame || std::ranges::count(group, part) > 0)
        continue;
      const Rect shown = Visible(*part);
      const Rect near{whole.min - kRoom, whole.max + kRoom};
      if (board && near.Intersection(shown).IsEmpty()) continue;
      whole = {glm::min(whole.min, shown.min), glm::max(whole.max, shown.max)};
      group.push_back(part);
      grew = true;
    }
  }
  return group;
}

/// Where the whole notice would stand at each of the places the placer tries for it from where it rests: up or down the
/// screen, in a room or across a wide screen.
std::vector<Rect> PlacesOf(const Piece& notice, const std::vector<const Piece*>& seen, const std::vector<Rect>& rooms,
                           const Rect& screen) {
  Rect whole = Visible(notice);
  for (const Piece* part : MovesWith(notice, seen)) {
    const Rect shown = Visible(*part);
    whole = {glm::min(whole.min, shown.min), glm::max(whole.max, shown.max)};
  }
  const Rect rest{whole.min - notice.moved, whole.max - notice.moved};
  std::vector<Rect> places;
  for (const Vec2& by : NoticePlaces::Tried(rest, screen, rooms)) places.push_back({rest.min + by, rest.max + by});
  return places;
}

/// The box standing there keeps clear of all of `kept`, with room to spare.
bool ClearAt(const Rect& there, const std::vector<Rect>& kept) {
  const Rect wide{there.min - kRoom, there.max + kRoom};
  return std::ranges::none_of(kept, [&](const Rect& rect) { return !wide.Intersection(rect).IsEmpty(); });
}

/// At one of the places the placer tries for the notice, the whole notice would have kept clear of all of `kept`, with
/// room to spare; given `within`, a place within its column only.
bool HadRoom(const Piece& notice, const std::vector<const Piece*>& seen, const std::vector<Rect>& kept,
             const std::vector<Rect>& rooms, const Rect& screen, const NoticePlaces::Screen* within = nullptr) {
  return std::ranges::any_of(PlacesOf(notice, seen, rooms, screen), [&](const Rect& there) {
    return (!within || !NoticePlaces::OffColumn(there, *within)) && ClearAt(there, kept);
  });
}

/// What frames the screen and the window on it, as a box of values keeps off it: the bars' bands whole, titles' bands
/// and windows' rims, but what a dimmed screen lies over: a bar only a page hides.
std::vector<const Piece*> Framing(const Piece& notice, const std::vector<const Piece*>& seen,
                                  const std::vector<Piece>& pieces) {
  std::vector<const Piece*> framing;
  for (const Piece& bar : pieces) {
    if (bar.kind == Piece::Kind::Bar && bar.order < notice.order && !HiddenBelow(bar, notice, seen, kOpaque))
      framing.push_back(&bar);
  }
  for (const Piece* frame : seen) {
    if (frame->order >= notice.order) break;
    if (frame->kind != Piece::Kind::Frame || frame->notice || frame->passing || frame->quiet) continue;
    if ((frame->band || frame->rim) && !frame->clip && !HiddenBelow(*frame, notice, seen)) framing.push_back(frame);
  }
  return framing;
}

/// A bar that a dialog's dimmed screen lies over, which the placer keeps off only after what frames the screen in view.
bool DimmedBar(const Piece& piece, const Piece& notice, const std::vector<const Piece*>& seen) {
  return piece.kind == Piece::Kind::Bar && HiddenBelow(piece, notice, seen);
}

/// Of what frames the screen, what a box of values keeps off first: all but the bars that a dialog dims.
std::vector<Rect> FramingInView(const Piece& notice, const std::vector<const Piece*>& seen,
                                const std::vector<const Piece*>& framing) {
  std::vector<Rect> inView;
  for (const Piece* piece : framing) {
    if (!DimmedBar(*piece, notice, seen)) std::ranges::copy(FramingParts(*piece), std::back_inserter(inView));
  }
  return inView;
}

/// A box of values over a bar, a title's band or a window's rim, where some place up or down the screen, or in a
/// window's room, kept off all of them; over a bar that a dialog dims, where such a place kept off all that is read
/// too.
void CheckFraming(const Piece& notice, const std::vector<const Piece*>& seen, const std::vector<Piece>& pieces,
                  const Rect& screen, std::vector<Finding>& found) {
  const std::vector<const Piece*> framing = Framing(notice, seen, pieces);
  // The placer keeps off what frames the screen in view before any dimmed bar: over one in view, only a place clear of
  // those alone counts.
  const std::vector<Rect> inView = FramingInView(notice, seen, framing);
  std::vector<Rect> kept, places;
  for (const Piece* piece : framing) std::ranges::copy(FramingParts(*piece), std::back_inserter(kept));
  std::optional<bool> had, hadClearOfWords;
  for (const Piece* piece : framing) {
    const std::vector<Rect> parts = FramingParts(*piece);
    if (std::ranges::none_of(parts, [&](const Rect& part) { return Overlap(part, Visible(notice)); })) continue;
    if (places.empty()) places = Boxes(RoomsFor(notice, seen, pieces));
    const bool dimmed = DimmedBar(*piece, notice, seen);
    if (dimmed && !hadClearOfWords) {
      // All that is read, and the words and buttons of a room's rows, which it yields to no notice.
      std::vector<Rect> read = kept;
      std::ranges::copy(ClearOf(notice, seen, pieces).all, std::back_inserter(read));
      const auto keep = [&](const Piece& under) {
        if (!under.passing && under.order < notice.order && under.view != notice.view &&
            !HiddenBelow(under, notice, seen))
          read.push_back(KeptBox(under));
      };
      for (const Piece* under : seen) {
        if (under->kind == Piece::Kind::Text) keep(*under);
      }
      for (const Piece& under : pieces) {
        if (under.kind == Piece::Kind::Kept && under.face) keep(under);
      }
      hadClearOfWords = HadRoom(notice, seen, read, places, screen);
    }
    if (!dimmed && !had) had = HadRoom(notice, seen, inView, places, screen);
    if (dimmed ? *hadClearOfWords : *had) found.push_back(Found(*piece, "covered", "under " + Named(notice)));
  }
}

/// A text or a picture of a panel, a list's rows' too, or a text of another notice, under a notice's frame with
/// nothing between them that hides it, where the notice had room elsewhere: named by what it covers. A fixed text
/// fails where the notice could have covered only rows and pictures; the rest where it could have covered nothing.
/// A picture in a room of the window's is the window's to give. A box of values had room only where it also kept off
/// what frames the screen in view, which the placer weighs before all that it covers.
void CheckCovered(const Piece& notice, const std::vector<const Piece*>& seen, const std::vector<Piece>& pieces,
                  const Rect& screen, std::vector<Finding>& found) {
  std::optional<Clear> clear;
  std::optional<bool> roomOverWords, roomOverContent, room;
  // The top bar's figures go before any other word: wherever some place kept off them and the other notices.
  const int topBar = TopBar(pieces);
  const auto had = [&](const Piece& under, bool fixed) {
    const bool figure = TopFigure(under, topBar);
    std::optional<bool>& known = figure ? roomOverWords : fixed ? roomOverContent : room;
    if (known) return *known;
    std::vector<Rect> kept = figure ? clear->figures : fixed ? clear->fixed : clear->all;
    if (notice.panel == "Tip_ValsChange")
      std::ranges::copy(FramingInView(notice, seen, Framing(notice, seen, pieces)), std::back_inserter(kept));
    // Held sideways, a one-line tip stands in the column of the page it came over, over its rows and pictures if it
    // must, before it stands beside it: only a place in the column is room for those (the placer reads the column).
    std::optional<NoticePlaces::Screen> placer;
    if (notice.panel == "Tip_StrsChange" && !figure && !fixed) placer = NoticePlaces::ReadAfresh();
    known = HadRoom(notice, seen, kept, clear->places, screen, placer ? &*placer : nullptr);
    return *known;
  };
  for (const Piece* under : seen) {
    if (under->order >= notice.order) break;
    const bool shown = under->kind == Piece::Kind::Text || (under->kind == Piece::Kind::Icon && !under->notice);
    if (!shown || under->quiet || under->pointer || under->view == notice.view) continue;
    const float hides = DimmedFigure(*under, notice, seen, topBar) ? kOpaque : kDimming;
    if (!Overlap(Visible(*under), Visible(notice)) || CoveredBetween(*under, notice, pieces, hides)) continue;
    if (!clear) clear = ClearOf(notice, seen, pieces);
    if (Yields(*under, clear->rooms)) continue;
    const bool fixed = under->kind == Piece::Kind::Text && (!under->clip || under->notice);
    if (had(*under, fixed)) found.push_back(Found(*under, "covered", "under " + Named(notice)));
  }
  // A value's bar in a bar's band, as a fixed text, through a dimmed screen too; one in a window as its texts.
  for (const Piece& gauge : pieces) {
    if (!(gauge.gauge || gauge.progress) || gauge.order >= notice.order || gauge.view == notice.view) continue;
    if (!Overlap(Visible(gauge), Visible(notice)) || CoveredBetween(gauge, notice, pieces)) continue;
    if (gauge.progress && HiddenBelow(gauge, notice, seen)) continue;
    if (!clear) clear = ClearOf(notice, seen, pieces);
    if (Yields(gauge, clear->rooms)) continue;
    if (had(gauge, gauge.fixed)) found.push_back(Found(gauge, "covered", "under " + Named(notice)));
  }
  // The lesson's words beneath it, as a fixed text's.
  for (const Piece& box : pieces) {
    if (box.kind != Piece::Kind::GuideBox || box.order >= notice.order || !Overlap(box.box, Visible(notice))) continue;
    if (!clear) clear = ClearOf(notice, seen, pieces);
    if (had(box, true)) found.push_back(Found(box, "covered", "under " + Named(notice)));
  }
  if (notice.panel == "Tip_ValsChange") CheckFraming(notice, seen, pieces, screen, found);
}

/// The board's lines read as one column: apart, each stands right below the one before it, no further from it than
/// the two are tall, and neither beside it.
void CheckColumn(const std::vector<const Piece*>& seen, std::vector<Finding>& found) {
  std::vector<const Piece*> lines;
  for (const Piece* piece : seen) {
    if (piece->panel == "NoticeBoard" && piece->kind == Piece::Kind::Frame) lines.push_back(piece);
  }
  for (std::size_t each = 1; each < lines.size(); ++each) {
    const Rect upper = Visible(*lines[each - 1]), lower = Visible(*lines[each]);
    const float gap = upper.min.y - lower.max.y;
    if (std::abs(upper.Center().x - lower.Center().x) > kSliver || gap > upper.Height() + lower.Height()) {
      found.push_back(Found(*lines[each], "scattered",
                            fmt::format("{:.0f} below and {:.0f} across from the line before it", gap,
                                        lower.Center().x - upper.Center().x)));
    }
  }
}

/// Which notice the piece is of: a tip's own view, or one of the board's lines, each a child of the board.
int NoticeOf(const Piece& piece) {
  const auto board = std::ranges::find(piece.lineage, piece.view);
  return piece.panel != "NoticeBoard" || board == piece.lineage.begin() ? piece.view : *std::prev(board);
}

/// Two notices over each other, where either had a place clear of the other notices, or both had, moved together: the
/// notices keep clear of each other wherever they can, and the upper one's frame hides the words beneath, so only this
/// tells of it. Without the screen's rectangle, any two.
void CheckNotices(const std::vector<const Piece*>& seen, const std::vector<Piece>& pieces, const Piece* screen,
                  std::vector<Finding>& found) {
  std::vector<const Piece*> frames;
  for (const Piece* piece : seen) {
    if (piece->notice && piece->kind == Piece::Kind::Frame) frames.push_back(piece);
  }
  // The other notices' frames, but those that move with the notice and those of `also`.
  const auto others = [&](const Piece& notice, const Piece* also) {
    const std::vector<const Piece*> with = MovesWith(notice, seen);
    const std::vector<const Piece*> alsoWith = also ? MovesWith(*also, seen) : std::vector<const Piece*>{};
    std::vector<Rect> rects;
    for (const Piece* frame : frames) {
      if (std::ranges::count(with, frame) == 0 && std::ranges::count(alsoWith, frame) == 0)
        rects.push_back(Visible(*frame));
    }
    return rects;
  };
  const auto placesOf = [&](const Piece& notice) {
    return PlacesOf(notice, seen, Boxes(RoomsFor(notice, seen, pieces)), screen->box);
  };
  // One of them had a place clear of the other notices; or both moved, as the placer chooses places together, each
  // had one clear of the rest and of the other there.
  const auto apart = [&](const Piece& below, const Piece& above) {
    const std::vector<Rect> fromBelow = placesOf(below), fromAbove = placesOf(above);
    const std::vector<Rect> belowKept = others(below, nullptr), aboveKept = others(above, nullptr);
    const auto clear = [](const std::vector<Rect>& places, const std::vector<Rect>& kept) {
      std::vector<Rect> clearOnes;
      std::ranges::copy_if(places, std::back_inserter(clearOnes),
                           [&](const Rect& there) { return ClearAt(there, kept); });
      return clearOnes;
    };
    if (!clear(fromBelow, belowKept).empty() || !clear(fromAbove, aboveKept).empty()) return true;
    const std::vector<Rect> belowClear = clear(fromBelow, others(below, &above));
    const std::vector<Rect> aboveClear = clear(fromAbove, others(above, &below));
    return std::ranges::any_of(belowClear, [&](const Rect& low) {
      const Rect wide{low.min - kRoom, low.max + kRoom};
      return std::ranges::any_of(aboveClear, [&](const Rect& high) { return wide.Intersection(high).IsEmpty(); });
    });
  };
  for (std::size_t lower = 0; lower < frames.size(); ++lower) {
    for (std::size_t upper = lower + 1; upper < frames.size(); ++upper) {
      const Piece &below = *frames[lower], &above = *frames[upper];
      if (NoticeOf(below) == NoticeOf(above) || !Overlap(Visible(below), Visible(above))) continue;
      if (!screen || apart(below, above)) found.push_back(Found(above, "overlap", "over the notice " + Named(below)));
    }
  }
}

/// An opaque frame drawn over most of an icon of its own cell, with nothing on it: a badge that hides the picture it
/// marks, as a quality's frame drawn whole over a stamp and its count. One that carries words or a picture of its own,
/// as a chosen card's, stands for what it covers.
void CheckHidden(const std::vector<const Piece*>& seen, std::vector<Finding>& found) {
  for (const Piece* icon : seen) {
    if (icon->kind != Piece::Kind::Icon || icon->notice || icon->quiet || icon->lineage.size() < 2) continue;
    // A stand-in of a unit's size, which a panel's code fills but no player sees, hides nothing.
    const Rect picture = Visible(*icon);
    if (picture.Width() <= kSliver || picture.Height() <= kSliver) continue;
    for (const Piece* frame : seen) {
      if (frame->kind != Piece::Kind::Frame || frame->order < icon->order || frame->passing || frame->quiet ||
          frame->shade < kOpaque || frame->view != icon->view || !Inherits(*frame, icon->lineage[1])) {
        continue;
      }
      const Rect badge = Visible(*frame);
      if (Area(badge.Intersection(picture)) <= kMostly * Area(picture)) continue;
      const bool carries = std::ranges::any_of(seen, [&](const Piece* on) {
        return on->order > frame->order && (on->kind == Piece::Kind::Text || on->kind == Piece::Kind::Icon) &&
               (Inherits(*on, frame->lineage.front()) ||
                Area(Visible(*on).Intersection(badge)) >= kMostly * Area(Visible(*on)));
      });
      if (!carries) found.push_back(Found(*frame, "hidden", "covers most of the icon " + Named(*icon)));
    }
  }
}

/// Opaque, not passing, and drawn after `order`: it hides what it lies over.
bool Hides(const Piece& cover, int order) {
  return cover.kind == Piece::Kind::Frame && cover.shade >= kOpaque && !cover.passing && cover.order > order;
}

/// The share of the area that the pictures drawn after `order` leave uncovered, read at a grid of points.
float ShareSeen(const Rect& area, int order, const std::vector<Piece>& pieces) {
  constexpr int kAcross = 16, kDown = 4;
  int seen = 0;
  for (int i = 0; i < kAcross; ++i) {
    for (int j = 0; j < kDown; ++j) {
      const Vec2 at = area.min + area.Size() * Vec2((i + 0.5f) / kAcross, (j + 0.5f) / kDown);
      seen += std::ranges::none_of(
          pieces, [&](const Piece& cover) { return Hides(cover, order) && Visible(cover).Contains(at); });
    }
  }
  return static_cast<float>(seen) / (kAcross * kDown);
}

/// A title's band that shows with no words on it: its title empty, drawn beneath the band, hidden under another
/// picture of its window or clipped away. A title of its own that the panel's code writes and leaves empty, shown, is
/// the panel's rules, unless another text is lost where the title would be. A band that other windows mostly hide
/// isn't looked at, and a passing notice over its words is a notice's fault.
void CheckBand(const Piece& band, const std::vector<Piece>& pieces, std::vector<Finding>& found) {
  const Rect shown = Visible(band);
  if (shown.IsEmpty() || band.shade < kFramed || ShareSeen(shown, band.order, pieces) < kMostly) return;
  std::string lost;
  for (const Piece& text : pieces) {
    if (text.kind != Piece::Kind::Text || text.view != band.view) continue;
    const float on = Area(text.ink.Intersection(band.ink));
    if (on < kMostly * Area(text.ink)) continue;
    const Rect seen = Visible(text).Intersection(shown);
    const auto cover = std::ranges::find_if(pieces, [&](const Piece& cover) {
      return cover.view == band.view && Hides(cover, text.order) && Contains(Visible(cover), seen);
    });
    if (text.order < band.order) {
      if (!seen.IsEmpty()) lost = fmt::format("\"{}\" lies beneath it", text.text);
    } else if (Area(seen) < kMostly * on) {
      lost = fmt::format("\"{}\" is clipped away", text.text);
    } else if (cover != pieces.end()) {
      lost = fmt::format("\"{}\" lies under {}", text.text, Named(*cover));
    } else {
      return;
    }
  }
  if (lost.empty() && band.blankTitle) return;
  found.push_back(Found(band, "untitled", "no words show on it" + (lost.empty() ? "" : ": " + lost)));
}

}  // namespace

std::string Finding::Key() const { return fmt::format("{} {} {}", panel, slot, kind); }

Rect Visible(const Piece& piece) {
  const Rect shown = piece.clip ? piece.ink.Intersection(*piece.clip) : piece.ink;
  return shown.IsEmpty() ? Rect{} : shown;
}

bool Overlap(const Rect& a, const Rect& b) {
  const Rect both = a.Intersection(b);
  return both.Width() > kSliver && both.Height() > kSliver;
}

bool Touch(const Piece& left, const Piece& right) {
  if (left.kind != Piece::Kind::Text || right.kind != Piece::Kind::Text) return false;
  const Rect a = Visible(left), b = Visible(right);
  if (a.IsEmpty() || b.IsEmpty()) return false;
  const float shared = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
  if (shared < 0.5f * std::min(a.Height(), b.Height())) return false;
  const float gap = b.min.x - a.max.x;
  // Past the sliver it is an overlap, not a touch.
  return gap > -kSliver && gap < kWordGap * std::max(left.letterSize, right.letterSize) && a.min.x < b.min.x;
}

bool OffScreen(const Piece& piece, const Rect& screen) {
  const Rect shown = Visible(piece);
  return Overlap(shown, screen) && !Contains(screen, shown) &&
         (shown.min.x < screen.min.x - kSliver || shown.max.x > screen.max.x + kSliver ||
          shown.min.y < screen.min.y - kSliver || shown.max.y > screen.max.y + kSliver);
}

bool LiesOn(const Piece& text, const Piece& frame) {
  return text.kind == Piece::Kind::Text && frame.kind == Piece::Kind::Frame && frame.shade >= kFramed &&
         frame.view == text.view && frame.order < text.order &&
         Area(Visible(text).Intersection(Visible(frame))) >= kMostly * Area(Visible(text));
}

Rect Facing(const Piece& text, const Piece& other) {
  Rect near = Visible(text);
  const Rect far = Visible(other);
  const float letter = std::max(text.letterSize, kSliver);
  if (far.min.x >= near.max.x - kSliver) {
    near.min.x = std::max(near.min.x, near.max.x - letter);
  } else if (far.max.x <= near.min.x + kSliver) {
    near.max.x = std::min(near.max.x, near.min.x + letter);
  }
  return near;
}

bool Outside(const Piece& text, const Piece& frame) {
  if (!LiesOn(text, frame)) return false;
  Rect ink = Visible(text), under = Visible(frame);
  // A side that a mask cuts off, as a card's half scrolled out of its list, is not the frame's own: there the whole
  // text is held to the whole frame, unless the text shows past the mask itself.
  if (frame.clip) {
    const Rect& mask = *frame.clip;
    for (const int axis : {0, 1}) {
      if (frame.ink.min[axis] < mask.min[axis] && ink.min[axis] >= mask.min[axis] - kSliver) {
        ink.min[axis] = text.ink.min[axis];
        under.min[axis] = frame.ink.min[axis];
      }
      if (frame.ink.max[axis] > mask.max[axis] && ink.max[axis] <= mask.max[axis] + kSliver) {
        ink.max[axis] = text.ink.max[axis];
        under.max[axis] = frame.ink.max[axis];
      }
    }
  }
  return ink.min.x < under.min.x + kEdgeRoom || ink.max.x > under.max.x - kEdgeRoom ||
         ink.min.y < under.min.y - kSliver || ink.max.y > under.max.y + kSliver;
}

bool CoveredBetween(const Piece& lower, const Piece& upper, const std::vector<Piece>& pieces, float shade) {
  Rect both = Visible(lower).Intersection(Visible(upper));
  // Texts side by side share no area: what covers the lower one's letters next to the upper one parts them, as a
  // window over the start of a tab's name does.
  if (both.IsEmpty()) both = Facing(lower, upper);
  return std::ranges::any_of(pieces, [&](const Piece& cover) {
    return cover.kind == Piece::Kind::Frame && cover.shade >= shade && cover.order > lower.order &&
           cover.order < upper.order && Contains(Visible(cover), both);
  });
}

bool BadgeOf(const Piece& text, const Piece& icon) {
  // A count or a corner's label, small against its picture; a name across the middle of its tile is not one, whether
  // the template makes it the picture's child or its cell's. Against the whole picture: a list's mask that leaves only
  // the band of the count showing doesn't make the count larger.
  const Rect covered = Visible(text).Intersection(Visible(icon));
  if (Area(covered) > kBadgeShare * Area(icon.ink)) return false;
  const bool onIt = Inherits(text, icon.lineage.front());
  const bool inItsCell = icon.lineage.size() > 1 && Inherits(text, icon.lineage[1]);
  return onIt || (text.outlined && inItsCell);
}

std::optional<std::string> Placeholder(std::string_view text) {
  static const std::pair<std::regex, const char*> kPatterns[] = {
      {std::regex(R"(%[A-Za-z_][A-Za-z0-9_]*%)"), "a placeholder"},
      {std::regex(R"(\{\d*\})"), "a placeholder"},
      {std::regex(R"(%[dsfi](\W|$))"), "a placeholder"},
      {std::regex(R"(\$[a-z][-a-z]*)"), "a template parameter"},
      // Our ids, not any word with an underscore: a player may well be "hero_01" or "Dark_Knight".
      {std::regex(R"(\b(UI|Btn|Txt|Img|Icon|Tog|Toggle|Tab|Lst|Input|Group|Fixture)_[A-Za-z0-9]\w*)"),
       "a content name"},
      {std::regex(R"(\b(?=\w*[a-z][A-Z])[A-Z][A-Za-z0-9]*(_[A-Za-z0-9]+)*_[A-Z]\w*)"), "a content name"},
      {std::regex(R"(\b(?=[A-Z0-9]*[A-Z])[A-Z0-9]+(_[A-Z0-9]+)*_(?=[A-Z0-9]*[A-Z])[A-Z0-9]+(_[A-Z0-9]+)*\b)"), "an id"},
      {std::regex(R"(\b(null|nullptr|undefined|NaN|nan|inf)\b)"), "a value that isn't one"},
  };
  // Screens show the same texts over and over.
  static std::map<std::string, std::optional<std::string>, std::less<>> seen;
  if (const auto known = seen.find(text); known != seen.end()) return known->second;
  const std::string subject(text);
  std::optional<std::string> found;
  for (const auto& [pattern, what] : kPatterns) {
    std::smatch match;
    if (std::regex_search(subject, match, pattern)) {
      found = fmt::format("{} \"{}\" in \"{}\"", what, match.str(), text);
      break;
    }
  }
  // The art's own names are lower case, as "red_dot": a word with an underscore that names a sprite is one shown.
  static const std::regex kWord(R"(\b[A-Za-z][A-Za-z0-9]*_[A-Za-z0-9_]+\b)");
  for (auto word = std::sregex_iterator(subject.begin(), subject.end(), kWord);
       !found && word != std::sregex_iterator(); ++word) {
    if (gui::HasSprite(word->str())) found = fmt::format("a content name \"{}\" in \"{}\"", word->str(), text);
  }
  return seen.emplace(subject, found).first->second;
}

std::vector<Finding> Check(const std::vector<Piece>& pieces) {
  std::vector<Finding> found;
  std::vector<const Piece*> seen;
  for (const Piece& piece : pieces) {
    const bool drawn = piece.kind != Piece::Kind::Bar && piece.kind != Piece::Kind::Screen &&
                       piece.kind != Piece::Kind::Kept && piece.kind != Piece::Kind::Room &&
                       piece.kind != Piece::Kind::Tap && piece.kind != Piece::Kind::GuideBox;
    if (!Visible(piece).IsEmpty() && drawn) {
      seen.push_back(&piece);
    }
  }
  std::ranges::sort(seen, {}, &Piece::order);
  for (const Piece* piece : seen) {
    if (piece->kind != Piece::Kind::Text || piece->quiet) continue;
    CheckText(*piece, found);
    CheckHeld(*piece, found);
    CheckFrame(*piece, seen, found);
  }
  for (std::size_t i = 0; i < seen.size(); ++i) {
    for (std::size_t j = i + 1; j < seen.size(); ++j) {
      const Piece &lower = *seen[i], &upper = *seen[j];
      if (lower.quiet || upper.quiet) continue;
      // A text against a text or an icon; what lies on a frame is meant to.
      const auto [first, second] = std::minmax(lower.kind, upper.kind);
      if (first == Piece::Kind::Text && (second == Piece::Kind::Text || second == Piece::Kind::Icon)) {
        CheckPair(lower, upper, pieces, found);
      }
    }
  }
  const auto screen = std::ranges::find(pieces, Piece::Kind::Screen, &Piece::kind);
  for (const Piece* piece : seen) {
    if (piece->notice && piece->kind == Piece::Kind::Frame && screen != pieces.end()) {
      CheckCovered(*piece, seen, pieces, screen->box, found);
    }
  }
  CheckColumn(seen, found);
  CheckNotices(seen, pieces, screen != pieces.end() ? &*screen : nullptr, found);
  CheckHidden(seen, found);
  for (const Piece& bar : pieces) {
    if (bar.kind == Piece::Kind::Bar) CheckBar(bar, seen, found);
  }
  CheckPeeking(pieces, seen, found);
  CheckCorners(pieces, seen, found);
  CheckTapOver(pieces, seen, found);
  for (const Piece* band : seen) {
    if (band->band && !band->quiet) CheckBand(*band, pieces, found);
  }
  for (const Piece& screen : pieces) {
    if (screen.kind != Piece::Kind::Screen) continue;
    for (const Piece* piece : seen) {
      const bool drawn = piece->kind == Piece::Kind::Text || piece->kind == Piece::Kind::Icon;
      if (drawn && !piece->quiet && OffScreen(*piece, screen.box)) {
        found.push_back(Found(*piece, "off-screen", "partly past the screen's edge: " + Named(*piece)));
      }
    }
    for (const Piece& box : pieces) {
      if (box.kind != Piece::Kind::GuideBox) continue;
      if (box.pointsAt && Overlap(box.box, *box.pointsAt)) {
        found.push_back(Found(box, "overlap", "over the hole that it speaks of: " + Named(box)));
      }
      if (OffScreen(box, screen.box)) {
        found.push_back(Found(box, "off-screen", "partly past the screen's edge: " + Named(box)));
      }
      for (const Piece& bar : pieces) {
        if (bar.kind == Piece::Kind::Bar && Overlap(box.box, bar.box) && !BarHidden(bar, seen)) {
          found.push_back(Found(box, "over-bar", fmt::format("over the {}: {}", bar.panel, Named(box))));
        }
      }
    }
    const float finger = Finger(screen.box);
    for (const Piece& tap : pieces) {
      if (tap.kind != Piece::Kind::Tap || tap.quiet) continue;
      if (tap.box.Width() < finger - kSliver || tap.box.Height() < finger - kSliver) {
        found.push_back(Found(tap, "small",
                              fmt::format("a finger reaches it over {:.0f} x {:.0f}, less than {:.0f} a side",
                                          tap.box.Width(), tap.box.Height(), finger)));
      }
    }
    // A button that no mask hides but that lies wholly past the edge is one a player can't reach, whether its face
    // is a frame or an icon.
    for (const Piece& button : pieces) {
      const Rect shown = Visible(button);
      const bool control = button.kind == Piece::Kind::Kept || button.kind == Piece::Kind::Icon;
      if (!control || !button.face || button.quiet || shown.IsEmpty()) continue;
      if (shown.Intersection(screen.box).IsEmpty()) {
        found.push_back(Found(button, "off-screen", "wholly past the screen's edge: " + Named(button)));
      }
    }
  }
  std::ranges::sort(found);
  found.erase(std::ranges::unique(found).begin(), found.end());
  return found;
}

namespace {

/// The text's lines as the engine fits them into its box.
struct FittedText {
  gui::TextLayout layout;
  bool fits = true;
};

template <class T>
T FieldOf(const Reflected& object, std::string_view name, T fallback) {
  const T* value = ObjectRef(object).Field(name).As<T>();
  return value ? *value : fallback;
}

FittedText Fit(const gui::Text& text) {
  const Vec2 room = text.GetRect().Size();
  FittedText fitted{text.FittedLayout()};
  fitted.fits = fitted.layout.size.x <= room.x + kFitTolerance &&
                (fitted.layout.lines.size() <= 1 || fitted.layout.size.y <= room.y + kFitTolerance);
  return fitted;
}

/// Notices that pass over everything for a moment.
constexpr UIPanelType kPassing[] = {UIPanelType::Tip_ValsChange, UIPanelType::Tip_StrsChange, UIPanelType::Waiting,
                                    UIPanelType::SystemNotify};

/// The developer's own windows, which name content on purpose.
bool IsTool(const UIHolder& view) {
  if (EnumName(view.typeID).starts_with("Test")) return true;
  const gui::Library::Template* made = gui::Library::Get().FindTemplate(view.TemplateName());
  return made && made->source.file && made->source.file->File().path.starts_with("ui/tools/");
}

/// What the screen reader needs of each shown view.
struct Views {
  std::map<int, Handle<UIHolder>> byObject;
  std::vector<int> bars;

  Views() {
    for (const Handle<UIHolder>& view : ShownViews()) {
      byObject[view->Object().Id()] = view;
      if (view->typeID != UIPanelType::CommonTop && view->typeID != UIPanelType::CommonBottom) continue;
      if (const Handle<SceneObject> bar = view->Object().FindChild("Bar")) bars.push_back(bar->Id());
    }
  }

  /// The object of the outermost view that holds the object: a panel, not its items.
  int Outermost(const SceneObject& object) const {
    int outermost = 0;
    for (const SceneObject* each = &object; each; each = each->Parent().Get()) {
      if (byObject.contains(each->Id())) outermost = each->Id();
    }
    return outermost;
  }

  /// The innermost view that holds the object.
  Handle<UIHolder> Of(const SceneObject& object) const {
    for (const SceneObject* each = &object; each; each = each->Parent().Get()) {
      if (const auto found = byObject.find(each->Id()); found != byObject.end()) return found->second;
    }
    return {};
  }
};

/// "slot 4 Btn_SendGift/Label": the nearest slot at or above the object, and the way down to it.
std::string SlotOf(const UIHolder& view, const SceneObject& object) {
  std::string below;
  for (const SceneObject* each = &object; each && each != &view.Object(); each = each->Parent().Get()) {
    const auto slot = std::ranges::find_if(view.objectList, [&](const UIObject& o) { return o.obj.Get() == each; });
    if (slot != view.objectList.end()) return fmt::format("slot {}{}", slot->id, below.empty() ? "" : " " + below);
    below = below.empty() ? each->Name() : each->Name() + "/" + below;
  }
  return below.empty() ? "root" : below;
}

/// A shape that only shades, glows or marks, which nothing lies on: the frames a text may lie on are the rest.
bool IsDecoration(const gui::Sprite& sprite) {
  static constexpr std::string_view kShapes[] = {"frames/glow.svg",     "frames/rays.svg",     "frames/circle.svg",
                                                 "frames/ring.svg",     "frames/gradient.svg", "frames/strip.svg",
                                                 "frames/selection.svg"};
  return std::ranges::count(kShapes, std::string_view(gui::SpriteAttribute(sprite.name, "file"))) > 0;
}

/// A ribbon, or a window's title bar, whose template gives it a text: a title's band.
bool IsBand(const SceneObject& object, std::string_view file) {
  return (file == "frames/ribbon.svg" || object.Name() == "TitleBar") &&
         object.GetComponentInChildren<gui::Text>(Inactive::Include);
}

/// A text of the band's own, shown and empty, in one of the panel's slots: its code wrote it so. The engine keeps no
/// mark of a write, so a slot that no code writes reads the same.
bool HasBlankTitle(const UIHolder& view, const SceneObject& band) {
  return std::ranges::any_of(band.GetComponentsInChildren<gui::Text>(), [&](const Handle<gui::Text>& text) {
    const bool slot =
        std::ranges::any_of(view.objectList, [&](const UIObject& o) { return o.obj.Get() == &text->Object(); });
    return slot && text->Enabled() && Trim(text->PlainText()).empty();
  });
}

/// What the canvas inherits down its tree.
struct Inherited {
  float alpha = 1;
  std::optional<Rect> clip;
  std::optional<Rect> held;
  /// Under the mask of the top bar's strip of announcements.
  bool announced = false;
  /// The notice board's object, which no panel holds, when it is beneath it.
  const SceneObject* board = nullptr;
  /// The guide's pointing hand, which no panel holds either, when it is beneath it.
  const SceneObject* hand = nullptr;
};

/// The notices that keep clear of what panels write and of each other.
constexpr UIPanelType kNotices[] = {UIPanelType::Tip_ValsChange, UIPanelType::Tip_StrsChange};

class Reader {
 public:
  explicit Reader(std::span<const UIPanelType> moving = {}) : moving_(moving) {}

  std::vector<Piece> Read() {
    for (const Handle<gui::Canvas>& canvas : gui::Canvas::AllInOrder()) {
      if (canvas->mode != gui::CanvasMode::Screen) continue;
      root_ = gui::Canvas::RootOf(canvas->Object());
      if (!screen_) {
        screen_ = true;
        pieces_.push_back({.kind = Piece::Kind::Screen, .box = root_->GetRect().LocalRect()});
      }
      Inherited inherited;
      for (Handle<SceneObject> above = canvas->Object().Parent(); above; above = above->Parent()) {
        Apply(*above, inherited);
      }
      Walk(canvas->Object(), inherited);
    }
    return std::move(pieces_);
  }

 private:
  /// A rectangle of the object's space in the units of its screen canvas: around all four corners, as the guide's hand
  /// turns.
  Rect OnScreen(const gui::RectTransform& rect, const Rect& local) const {
    const Transform& canvas = root_->GetTransform();
    const Transform& own = rect.GetTransform();
    std::optional<Rect> around;
    for (const Vec2& corner : {local.min, local.max, Vec2(local.min.x, local.max.y), Vec2(local.max.x, local.min.y)}) {
      const Vec2 at(canvas.InverseTransformPoint(own.TransformPoint(Vec3(corner, 0))));
      around = around ? Rect{glm::min(around->min, at), glm::max(around->max, at)} : Rect{at, at};
    }
    return *around;
  }

  /// The same rectangle as large as it is in its own space, about where its centre stands: a turned picture, as the
  /// guide's hand, read as what its glyph fills rather than the box around its turned corners.
  Rect Upright(const gui::RectTransform& rect, const Rect& local) const {
    const Transform& canvas = root_->GetTransform();
    const Transform& own = rect.GetTransform();
    const auto at = [&](Vec2 point) { return Vec2(canvas.InverseTransformPoint(own.TransformPoint(Vec3(point, 0)))); };
    const Vec2 centre = at(local.Center());
    const float across = Length(at(local.Center() + Vec2(1, 0)) - centre);
    const float up = Length(at(local.Center() + Vec2(0, 1)) - centre);
    const Vec2 half = Vec2(local.Width() * across, local.Height() * up) / 2.f;
    return {centre - half, centre + half};
  }

  void Apply(const SceneObject& object, Inherited& inherited) const {
    if (const auto group = object.GetComponent<gui::CanvasGroup>()) inherited.alpha *= group->Alpha();
    if (const auto mask = object.GetComponent<gui::Mask>(); mask && mask->Enabled()) {
      const Rect area = OnScreen(mask->GetRect(), mask->GetRect().LocalRect());
      inherited.clip = inherited.clip ? inherited.clip->Intersection(area) : area;
      if (object.Name() == NoticeRules::kAnnouncementsName) inherited.announced = true;
      // A scroll view's viewport holds its content only across the way it scrolls, and along it where its content fits
      // the view, so that no scrolling shows what its ends cut.
      if (const Handle<SceneObject> above = object.Parent(); above) {
        if (const auto scroll = above->GetComponent<gui::ScrollView>()) {
          Rect across = area;
          constexpr float kEndless = std::numeric_limits<float>::infinity();
          const Handle<gui::RectTransform>& content = scroll->content;
          for (const int axis : {0, 1}) {
            const bool fits =
                content && !gui::ScrollView::Overflows(content->Size()[axis], mask->GetRect().Size()[axis]);
            if ((axis == 0 ? scroll->horizontal : scroll->vertical) && !fits) {
              across.min[axis] = -kEndless;
              across.max[axis] = kEndless;
            }
          }
          inherited.held = inherited.held ? inherited.held->Intersection(across) : across;
        }
      }
    }
  }

  void Walk(SceneObject& object, Inherited inherited) {
    const float above = inherited.alpha;
    Apply(object, inherited);
    if (inherited.alpha <= kUnseen || (inherited.clip && inherited.clip->IsEmpty())) return;
    if (const auto hollow = object.GetComponent<GuideHollow>(); hollow && hollow->hand && hollow->arrow) {
      hand_ = &hollow->hand->Object();
      hole_ = OnScreen(*hollow->arrow, hollow->arrow->LocalRect());
    }
    if (&object == hand_) inherited.hand = &object;
    if (const auto desc = object.GetComponent<GuideDesc>()) AddGuideBox(*desc);
    // What a clip moves is looked at once it has come to rest, as a banner that slides in; the guide's hand pulses for
    // as long as it points, and is looked at as it stands. A panel asked for is read while its clip plays too, where it
    // stands: a notice in its fade, once it shows enough to have been placed, as opaque as it rests.
    const Handle<UIHolder> view = views_.Of(object);
    const bool asked = view && std::ranges::count(moving_, view->typeID) > 0;
    if (const auto clip = object.GetComponent<ClipPlayer>(); clip && clip->IsPlaying() && !inherited.hand) {
      if (!asked) return;
      inherited.alpha = above;
    }
    if (const auto board = object.GetComponent<UIHudText_CacheTwo>()) {
      inherited.board = &object;
      for (const Rect& bar : board->FightersBars()) {
        pieces_.push_back(
            {.kind = Piece::Kind::Kept, .panel = "Fight", .box = bar, .ink = bar, .fixed = true, .fighter = true});
      }
    }
    if (view || inherited.board || inherited.hand) {
      for (const Handle<gui::Graphic>& graphic : object.GetComponents<gui::Graphic>()) {
        if (graphic->Enabled()) Add(view.Get(), *graphic, inherited);
      }
    }
    if (const auto rect = object.GetComponent<gui::RectTransform>(); view && rect) {
      AddKept(*view, object, *rect, inherited);
      AddTap(*view, object, *rect, inherited);
    }
    for (SceneObject* child : object.ChildList()) {
      if (child->ActiveSelf() && !child->GetComponent<gui::Canvas>()) Walk(*child, inherited);
    }
  }

  /// The guide's box, named by the step it speaks for, as the hand is; the hole stands before it in the layer. The face
  /// that looks over its edge is read as a box of its own.
  void AddGuideBox(const GuideDesc& desc) {
    const Handle<Module_Guide> guide = Module_Guide::Instance();
    const Ref<guide_config> step = guide ? guide->RunningStep() : nullptr;
    const auto add = [&](std::string_view what, const gui::RectTransform& rect) {
      const Rect box = OnScreen(rect, rect.LocalRect());
      pieces_.push_back({.kind = Piece::Kind::GuideBox,
                         .panel = "Guide",
                         .slot = step ? fmt::format("{} of step {}", what, step->id) : std::string(what),
                         .made = "GuideLayer",
                         .pointsAt = hole_,
                         .order = ++order_,
                         .box = box,
                         .ink = box});
    };
    add("Box", desc.GetRect());
    if (const Handle<SceneObject> face = desc.Object().FindChild("Face"); face && face->ActiveInHierarchy()) {
      if (const auto rect = face->GetComponent<gui::RectTransform>()) add("Face", *rect);
    }
  }

  /// A button's face, which no icon of its own stands for; a room where the panel lets notices stand.
  void AddKept(const UIHolder& view, const SceneObject& object, const gui::RectTransform& rect,
               const Inherited& inherited) {
    if (object.Tag() == kRoomTag || object.Tag() == kButtonRoomTag || object.Tag() == kRowRoomTag) {
      Piece room = Begin(&view, object, rect, inherited);
      room.kind = Piece::Kind::Room;
      room.overButtons = object.Tag() == kButtonRoomTag;
      room.overRows = object.Tag() == kRowRoomTag;
      pieces_.push_back(std::move(room));
    }
    if (object.GetComponent<UIProgBar>()) {
      Piece gauge = Begin(&view, object, rect, inherited);
      gauge.kind = Piece::Kind::Kept;
      gauge.gauge = std::ranges::any_of(views_.bars, [&](int bar) {
        for (const SceneObject* each = &object; each; each = each->Parent().Get()) {
          if (each->Id() == bar) return true;
        }
        return false;
      });
      // One in a window is read as a text there is.
      gauge.progress = !gauge.gauge;
      gauge.fixed = gauge.gauge || !gauge.clip;
      pieces_.push_back(std::move(gauge));
    }
    // A greyed button takes no taps, but its face is still read, as a model's picture is.
    const auto button = object.GetComponent<gui::Button>();
    if (!button) return;
    const auto image = object.GetComponent<gui::Image>();
    if (image && image->Enabled() && image->ShownSprite() && NoticePlaces::IsIcon(*image->ShownSprite())) return;
    Piece face = Begin(&view, object, rect, inherited);
    if (Area(face.box) > kLargestControl * Area(root_->GetRect().LocalRect())) return;
    face.kind = Piece::Kind::Kept;
    face.face = button->Enabled();
    face.fixed = face.face && !face.clip;
    face.help = IsHelp(object);
    face.closer = object.Name() == kCloseName || face.help;
    pieces_.push_back(std::move(face));
  }

  /// A help button: one whose face or icon is the help's mark, whatever it is named. A card that holds a help among
  /// its parts is no help.
  static bool IsHelp(const SceneObject& object) {
    const auto mark = [](const SceneObject& each) {
      const auto image = each.GetComponent<gui::Image>();
      return image && image->Enabled() && image->ShownSprite() && image->ShownSprite()->name == kHelpSprite;
    };
    return mark(object) || std::ranges::any_of(object.ChildList(), [&](const SceneObject* child) {
             return child->ActiveSelf() && mark(*child);
           });
  }

  /// Where a finger reaches a control that takes taps now: what of its subtree takes hits, up to a control of its own.
  void AddTap(const UIHolder& view, const SceneObject& object, const gui::RectTransform& rect,
              const Inherited& inherited) {
    if (!TakesTaps(object)) return;
    std::optional<Rect> reach;
    HitArea(object, std::nullopt, reach);
    if (!reach || !Reached(object, *reach)) return;
    Piece tap = Begin(&view, object, rect, inherited);
    tap.kind = Piece::Kind::Tap;
    tap.box = tap.ink = *reach;
    Pictures(object, inherited.clip, inherited.alpha, tap.pictures);
    pieces_.push_back(std::move(tap));
  }

  /// What is drawn of the object and of what beneath it sends its presses to it: pictures and letters, each within its
  /// masks. `clip` and `alpha` are the object's own, its masks and groups applied.
  void Pictures(const SceneObject& object, const std::optional<Rect>& clip, float alpha,
                std::vector<Rect>& pictures) const {
    for (const Handle<gui::Graphic>& graphic : object.GetComponents<gui::Graphic>()) {
      if (!graphic->Enabled() || graphic->GetColor().a * alpha <= kUnseen) continue;
      Rect area = OnScreen(graphic->GetRect(), graphic->GetRect().LocalRect());
      if (const auto* text = dynamic_cast<const gui::Text*>(graphic.Get())) {
        if (Trim(text->PlainText()).empty()) continue;
        area = OnScreen(text->GetRect(), NoticePlaces::Letters(*text));
      } else if (const auto* image = dynamic_cast<const gui::Image*>(graphic.Get())) {
        const Ref<gui::Sprite>& sprite = image->ShownSprite();
        if ((!sprite && !FieldOf(*image, "plain", true)) || (sprite && IsDecoration(*sprite))) continue;
      } else if (const auto* model = dynamic_cast<const gui::RawImage*>(graphic.Get());
                 !model || !model->GetTexture()) {
        continue;  // A bare hit area.
      }
      if (clip) area = area.Intersection(*clip);
      if (!area.IsEmpty()) pictures.push_back(area);
    }
    for (const SceneObject* child : object.ChildList()) {
      if (!child->ActiveSelf() || child->GetComponent<gui::Canvas>() || Handles(*child)) continue;
      Inherited own{.alpha = alpha, .clip = clip};
      Apply(*child, own);
      if (own.alpha > kUnseen && !(own.clip && own.clip->IsEmpty())) Pictures(*child, own.clip, own.alpha, pictures);
    }
  }

  /// A handler of presses or clicks that is on: a button or toggle that may be pressed, a cell's listener. A greyed
  /// button, though its listener still hears it, is passed over.
  static bool TakesTaps(const SceneObject& object) {
    if (const auto button = object.GetComponent<gui::Button>()) {
      return button->IsActiveAndEnabled() && button->Interactable();
    }
    const auto listener = object.GetComponent<UIEventListener>();
    return listener && listener->IsActiveAndEnabled();
  }

  static bool Handles(const SceneObject& object) {
    return std::ranges::any_of(object.ComponentList(), [](const auto& component) {
      return component->IsActiveAndEnabled() && dynamic_cast<const gui::IPointerHandler*>(component.Get());
    });
  }

  /// The hit areas of the object and of what beneath it sends its presses to it, as the event system finds them.
  void HitArea(const SceneObject& object, std::optional<Rect> clip, std::optional<Rect>& reach) const {
    for (const auto& component : object.ComponentList()) {
      if (!component->Enabled()) continue;
      if (const auto* group = dynamic_cast<const gui::CanvasGroup*>(component.Get());
          group && !group->blocks_raycasts) {
        return;
      }
      if (const auto* mask = dynamic_cast<const gui::Mask*>(component.Get())) {
        const Rect area = OnScreen(mask->GetRect(), mask->GetRect().LocalRect());
        clip = clip ? clip->Intersection(area) : area;
      }
    }
    for (const auto& component : object.ComponentList()) {
      const auto* graphic = dynamic_cast<const gui::Graphic*>(component.Get());
      if (!graphic || !graphic->Enabled() || !graphic->RaycastTarget()) continue;
      Rect area = OnScreen(graphic->GetRect(), graphic->GetRect().LocalRect());
      if (clip) area = area.Intersection(*clip);
      if (area.IsEmpty()) continue;
      reach = reach ? Rect{glm::min(reach->min, area.min), glm::max(reach->max, area.max)} : area;
    }
    for (const SceneObject* child : object.ChildList()) {
      if (child->ActiveSelf() && !child->GetComponent<gui::Canvas>() && !Handles(*child)) HitArea(*child, clip, reach);
    }
  }

  /// A tap somewhere on it comes to it now: nothing lies over it, as a dialog's dimmed screen does. Points are in the
  /// canvas's own space, as `OnScreen` gives them.
  bool Reached(const SceneObject& object, const Rect& reach) const {
    const gui::RectTransform& canvas = root_->GetRect();
    for (const Vec2& share : {Vec2(0.5f), Vec2(0.25f), Vec2(0.75f), Vec2(0.25f, 0.75f), Vec2(0.75f, 0.25f)}) {
      const Vec2 point = reach.min + reach.Size() * share;
      Handle<SceneObject> hit = gui::HitTest(canvas.LocalToScreen(point));
      while (hit && !Handles(*hit)) hit = hit->Parent();
      if (hit.Get() == &object) return true;
    }
    return false;
  }

  /// Without a view, a part of the notice board.
  Piece Begin(const UIHolder* view, const gui::Graphic& graphic, const Inherited& inherited) {
    return Begin(view, graphic.Object(), graphic.GetRect(), inherited);
  }

  Piece Begin(const UIHolder* view, const SceneObject& object, const gui::RectTransform& rect,
              const Inherited& inherited) {
    Piece piece;
    for (const SceneObject* each = &object; each; each = each->Parent().Get()) {
      piece.lineage.push_back(each->Id());
    }
    if (view) {
      piece.panel = EnumName(view->typeID);
      piece.made = view->TemplateName();
      piece.slot = SlotOf(*view, object);
      piece.view = views_.Outermost(object);
      piece.item = view->Object().Id() != piece.view;
      piece.passing = std::ranges::count(kPassing, view->typeID) > 0;
      piece.notice = std::ranges::count(kNotices, view->typeID) > 0;
      piece.quiet = IsTool(*view);
    } else if (inherited.hand) {
      piece.panel = "Guide";
      piece.made = "GuideLayer";
      // Named by the step it points for, whose row says where it stands.
      const Handle<Module_Guide> guide = Module_Guide::Instance();
      const Ref<guide_config> step = guide ? guide->RunningStep() : nullptr;
      piece.slot = step ? fmt::format("Hand of step {}", step->id) : "Hand";
      piece.view = inherited.hand->Id();
      piece.passing = piece.pointer = true;
      piece.pointsAt = hole_;
    } else {
      piece.panel = "NoticeBoard";
      piece.made = "HudNoticeBoard";
      for (const SceneObject* each = &object; each && each != inherited.board; each = each->Parent().Get()) {
        piece.slot = piece.slot.empty() ? each->Name() : each->Name() + "/" + piece.slot;
      }
      piece.view = inherited.board->Id();
      piece.passing = piece.notice = true;
    }
    for (const SceneObject* each = &object; piece.notice && each; each = each->Parent().Get()) {
      if (const std::optional<Vec2> moved = NoticePlaces::MovedOf(*each)) {
        piece.moved = *moved;
        break;
      }
    }
    piece.order = ++order_;
    piece.box = OnScreen(rect, rect.LocalRect());
    piece.ink = piece.box;
    piece.clip = inherited.clip;
    piece.announced = inherited.announced;
    piece.held = inherited.held;
    return piece;
  }

  void Add(const UIHolder* view, const gui::Graphic& graphic, const Inherited& inherited) {
    const float alpha = graphic.GetColor().a * inherited.alpha;
    if (alpha <= kUnseen) return;
    if (const auto* text = dynamic_cast<const gui::Text*>(&graphic)) return AddText(view, *text, inherited);
    const auto* image = dynamic_cast<const gui::Image*>(&graphic);
    if (const auto* model = dynamic_cast<const gui::RawImage*>(&graphic); model && model->GetTexture() && view) {
      // A model's picture: a notice keeps clear of it, though no text lies there.
      Piece piece = Begin(view, graphic, inherited);
      piece.kind = Piece::Kind::Kept;
      if (alpha >= kWatermark && Area(piece.box) <= kLargestPicture * Area(root_->GetRect().LocalRect())) {
        pieces_.push_back(std::move(piece));
      }
      return;
    }
    if (!image) return;  // A bare hit area.
    Piece piece = Begin(view, graphic, inherited);
    const Ref<gui::Sprite>& sprite = image->ShownSprite();
    if (!sprite && !FieldOf(*image, "plain", true)) return;
    if (sprite && NoticePlaces::IsIcon(*sprite)) {
      // A faint picture behind the rest, such as a card's watermark, is a backdrop; a burst of sparkles passes.
      if (alpha < kWatermark || graphic.Object().GetComponent<Efx_Particle>()) return;
      piece.kind = Piece::Kind::Icon;
      piece.keptBox = piece.box;
      piece.subject = graphic.Object().Tag() == kSubjectTag;
      const auto button = graphic.Object().GetComponent<gui::Button>();
      piece.face = button && button->Enabled();
      Rect drawn = graphic.GetRect().LocalRect();
      if (FieldOf(*image, "preserve_aspect", false) && sprite->size.x > 0 && sprite->size.y > 0) {
        const float aspect = sprite->size.x / sprite->size.y;
        const Vec2 size = drawn.Width() / drawn.Height() > aspect ? Vec2(drawn.Height() * aspect, drawn.Height())
                                                                  : Vec2(drawn.Width(), drawn.Width() / aspect);
        drawn = {drawn.Center() - size / 2.f, drawn.Center() + size / 2.f};
      }
      const Vec2 margin = drawn.Size() * kIconMargin;
      const Rect inset{drawn.min + margin, drawn.max - margin};
      piece.ink = piece.pointer ? Upright(graphic.GetRect(), inset) : OnScreen(graphic.GetRect(), inset);
    } else {
      if (sprite && IsDecoration(*sprite)) return;
      piece.kind = Piece::Kind::Frame;
      const std::string_view opacity = sprite ? gui::SpriteAttribute(sprite->name, "opacity") : "";
      piece.shade = alpha * ParseFloat(opacity, 1);
      // A badge's red dot is the frame of its count, which may stand past the corner that it marks.
      const std::string_view file = sprite ? gui::SpriteAttribute(sprite->name, "file") : "";
      piece.round = file == "frames/medallion.svg" || file == "frames/red_dot.svg";
      piece.band = IsBand(graphic.Object(), file);
      piece.rim = file == "frames/window.svg";
      piece.blankTitle = piece.band && view && HasBlankTitle(*view, graphic.Object());
    }
    if (view && std::ranges::count(views_.bars, graphic.Object().Id()) > 0) {
      // Named by its panel, whose own parts lie over it freely.
      Piece bar = piece;
      bar.kind = Piece::Kind::Bar;
      bar.lineage.clear();
      for (const SceneObject* each = &view->Object(); each; each = each->Parent().Get())
        bar.lineage.push_back(each->Id());
      pieces_.push_back(std::move(bar));
    }
    pieces_.push_back(std::move(piece));
  }

  void AddText(const UIHolder* view, const gui::Text& text, const Inherited& inherited) {
    Piece piece = Begin(view, text, inherited);
    piece.text = Trim(Replace(text.PlainText(), "\u00a0", " "));
    if (piece.text.empty()) return;
    const FittedText fitted = Fit(text);
    const gui::TextLayout& layout = fitted.layout;
    const Vec2 room = text.GetRect().Size();
    const bool manyLines = layout.lines.size() > 1;
    // The lines as the engine places them: aligned within the box, the block's top held to its alignment.
    const Rect area = text.GetRect().LocalRect();
    const auto alignment = static_cast<int>(text.Alignment());
    const float across = static_cast<float>(alignment % 3) / 2, down = static_cast<float>(alignment / 3) / 2;
    const float top = area.max.y - (area.Height() - layout.size.y) * down;
    std::optional<Rect> ink;
    float letters = 0;
    std::vector<std::string> lines;
    for (const gui::TextLine& line : layout.lines) {
      std::string& shown = lines.emplace_back();
      for (std::size_t i = line.begin; i < line.end; ++i) {
        if (!layout.letters[i].sprite) AppendCodePoint(shown, layout.letters[i].character);
      }
      shown = Trim(shown);
      if (line.end == line.begin) continue;
      const float size = (line.baseline - line.top) / gui::font::kAscent;
      const float baseline = top - line.baseline, left = area.min.x + (area.Width() - line.width) * across;
      const Rect drawn{{left, baseline - kInkDescent * size}, {left + line.width, baseline + kInkAscent * size}};
      ink = ink ? Rect{glm::min(ink->min, drawn.min), glm::max(ink->max, drawn.max)} : drawn;
      letters = std::max(letters, size);
    }
    if (!ink) return;
    // The engine ends a line that still doesn't fit with an ellipsis, within the box; one of no width it draws whole.
    if (!fitted.fits && FieldOf(text, "fit", false) && room.x > 0) {
      ink->min.x = std::max(ink->min.x, area.min.x);
      ink->max.x = std::min(ink->max.x, area.max.x);
    }
    piece.ink = OnScreen(text.GetRect(), *ink);
    piece.keptBox = OnScreen(text.GetRect(), NoticePlaces::Letters(text));
    piece.letterSize = letters;
    piece.lines = Join(lines, "|");
    // A box of no width holds a label that code places, and sizes nothing.
    piece.tooWide = room.x > 1 && !fitted.fits && layout.size.x > room.x + kFitTolerance;
    piece.tooTall = room.y > 1 && (manyLines ? layout.size.y > room.y + 2 * kFitTolerance
                                             : ink->Height() > room.y + 2 * kFitTolerance);
    const Color outline = FieldOf(text, "outline", Color(0, 0, 0, 0));
    const Color shadow = FieldOf(text, "shadow", Color(0, 0, 0, 0));
    piece.outlined = outline.a > 0 || shadow.a > 0;
    piece.playerWritten = text.PlayerWritten();
    pieces_.push_back(std::move(piece));
  }

  std::span<const UIPanelType> moving_;
  Views views_;
  /// The guide's hand, once its hollow has been walked.
  const SceneObject* hand_ = nullptr;
  std::optional<Rect> hole_;
  Handle<gui::Canvas> root_;
  bool screen_ = false;
  std::vector<Piece> pieces_;
  int order_ = 0;
};

}  // namespace

std::vector<Piece> ReadScreen(std::optional<UIPanelType> moving) {
  return moving ? Reader({&*moving, 1}).Read() : Reader().Read();
}

void Watch::Look(const std::string& where) {
  if (mode_ == Mode::Off || !ShownViews(UIPanelType::Loading).empty()) return;
  // A passing notice fades in where it will stand, and is read there as `expect-clear` reads it: no look waits for it.
  const auto moving = [](const Handle<UIHolder>& view) {
    return view->animState() != UIStateType::None && std::ranges::count(kNotices, view->typeID) == 0;
  };
  if (std::ranges::any_of(ShownViews(), moving)) return;
  // What a player would see stays for two looks in a row; a screen caught between two states doesn't. Two looks in
  // one frame, as around a line that runs none, see one screen: a list still sliding back, or a notice before the
  // placer moves it off in the next frame. So only a look in a later frame than the first sighting confirms it.
  const int frame = Time::FrameCount();
  std::map<std::string, Sighting> now;
  for (Finding& finding : Check(Reader(kNotices).Read())) {
    const std::string key = finding.Key();
    const auto before = last_.find(key);
    now.emplace(key, before != last_.end() ? before->second : Sighting{std::move(finding), where, frame});
  }
  for (const auto& [key, seen] : now) {
    if (seen.frame != frame && keys_.insert(key).second) found_.emplace_back(seen.finding, seen.where);
  }
  last_ = std::move(now);
}

void Watch::Print(const std::string& journey) const {
  for (const auto& [finding, where] : found_) {
    fmt::print(stderr, "layout: {}: {} ({}): {}: {}: {} (first after {})\n", journey, finding.panel, finding.made,
               finding.slot, finding.kind, finding.detail, where);
  }
}

void Watch::Finish(const std::string& journey) const {
  Print(journey);
  std::vector<std::string> unknown;
  for (const auto& [finding, where] : found_) {
    if (!IsKnown(finding.Key())) unknown.push_back(finding.Key());
  }
  if (mode_ == Mode::Fail && !unknown.empty()) {
    throw std::runtime_error(fmt::format("the layout check found {} fault{} that a player would see: {}",
                                         unknown.size(), unknown.size() == 1 ? "" : "s", fmt::join(unknown, "; ")));
  }
}

}  // namespace tavu::playtest::layout
