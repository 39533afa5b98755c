#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/scope_exit.h"
#include "engine/gui/canvas.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/text.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/actors/overhead_bars.h"
#include "game/character/player.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/campaign.h"
#include "tests/support/ui/running_ui.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/framework/ui_hub.h"
#include "ui/modules/hud/notice_board.h"
#include "ui/modules/hud/notice_places.h"
#include "ui/modules/hud/notice_rules.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

/// The hero's health bar down to the hero's feet on the screen's canvas from its middle; none while the bar is hidden.
std::optional<Rect> HeroUnderBar() {
  const Player& hero = *ActorManager::Instance().player();
  const Handle<Component> bar = hero.OwnerActor->HealthBar().As<Component>();
  const Handle<gui::Canvas> canvas = bar ? bar->GetComponentInChildren<gui::Canvas>() : nullptr;
  if (!canvas || !canvas->Object().ActiveInHierarchy()) return std::nullopt;
  const Rect area = NoticePlaces::Read().area;
  const auto onCanvas = [&](Vec3 at) {
    return area.min + Vec2(Camera::Main()->WorldToScreenPoint(at)) * area.Size() / screen::Size();
  };
  const std::array<Vec3, 4> corners = gui::RectTransform::Of(canvas->Object())->WorldCorners();
  // The bar's corners and the hero's feet.
  Rect drawn{onCanvas(hero.Position()), onCanvas(hero.Position())};
  for (const Vec3& corner : corners)
    drawn = {glm::min(drawn.min, onCanvas(corner)), glm::max(drawn.max, onCanvas(corner))};
  return drawn;
}

Rect Moved(const Rect& rect, Vec2 by) { return {rect.min + by, rect.max + by}; }

bool Meet(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

Rect At(float x, float y, float width, float height) { return {{x, y}, {x + width, y + height}}; }

/// A window's frame, its rims 12 wide.
void AddRims(NoticePlaces::Screen& screen, const Rect& window) {
  for (const Rect& side :
       {At(window.min.x, window.min.y, window.Width(), 12), At(window.min.x, window.max.y - 12, window.Width(), 12),
        At(window.min.x, window.min.y, 12, window.Height()),
        At(window.max.x - 12, window.min.y, 12, window.Height())}) {
    NoticePlaces::Writing rim{.ink = side, .kind = NoticePlaces::Writing::Kind::Frame};
    rim.framing = true;
    screen.writing.push_back(rim);
  }
}

bool Within(const Rect& outer, const Rect& inner) {
  return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
         inner.max.y <= outer.max.y;
}

// A fighter's bar counts for the board's lines as a fixed text, but not for a box of values, which stands where it did.
TEST(NoticePlaces, OnlyTheBoardsLinesKeepOffTheFightersBars) {
  using NoticePlaces::Writing;
  const Rect area = At(0, 0, 720, 1280), line = At(250, 800, 220, 36), box = At(180, 700, 360, 332);
  Writing bar{.ink = At(300, 790, 100, 16)};
  bar.fighter = true;
  const NoticePlaces::Screen screen{.area = area, .writing = {bar}};
  const std::vector<Vec2> moves = NoticePlaces::PlaceWithLines({}, {line}, screen);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_NE(moves[0], Vec2(0));
  EXPECT_TRUE(Moved(line, moves[0]).Intersection(bar.ink).IsEmpty());
  EXPECT_EQ(NoticePlaces::PlaceTogether({box}, screen, nullptr, NoticePlaces::Search::Quick, 1),
            (std::vector<Vec2>{{0, 0}}));
}

// A wide screen's window: a line of words between its buttons and the rest of its words, and a one-line tip resting
// on that line. The nearest clear place is right after the line's letters, where the tip reads as part of it ("Runs
// left today: 3 Reach VIP 3"): a tip goes on further, to where it shares no line, unless only that line is clear or it
// rests clear there. A box of values, a plain box and a dimmed text's line are as before.
TEST(NoticePlaces, AOneLineTipStandsOffATextsLineWhereAnotherPlaceIsClear) {
  using NoticePlaces::Writing;
  const Rect area = At(0, 0, 1280, 720), tip = At(540, 88, 200, 44);
  const Writing line{.ink = At(500, 95, 140, 30), .letters = true};
  const std::vector<Writing> window = {{At(440, 0, 400, 80)}, {At(440, 140, 400, 580)}};
  const struct {
    const char* what;
    Rect rest;
    std::vector<Writing> more;
    std::size_t values, tips;
    Vec2 moved;
  } cases[] = {
      {"a tip: as far from the line as it is wide", tip, {line}, 0, 1, {308, 0}},
      {"a box of values: the nearest clear place", tip, {line}, 1, 0, {116, 0}},
      {"a plain box: the nearest clear place", tip, {line}, 0, 0, {116, 0}},
      {"a tip resting clear beside the line: where it rests", At(656, 88, 200, 44), {line}, 0, 1, {0, 0}},
      {"a tip where only the line is clear: on it, rather than over words",
       tip,
       {line, {At(0, 0, 432, 720)}, {At(864, 0, 416, 720)}},
       0,
       1,
       {116, 0}},
      {"a tip by a dimmed text's line: the nearest clear place",
       tip,
       {{.ink = line.ink, .kind = Writing::Kind::Dimmed, .letters = true}},
       0,
       1,
       {116, 0}},
  };
  for (const auto& each : cases) {
    NoticePlaces::Screen screen{.area = area, .writing = window};
    screen.writing.insert(screen.writing.end(), each.more.begin(), each.more.end());
    EXPECT_EQ(NoticePlaces::PlaceWithLines({each.rest}, {}, screen, each.values, each.tips),
              (std::vector<Vec2>{each.moved}))
        << each.what;
  }
}

// A page of full cards, where the one-line tip's clear places are on a card's row, between its label and its value,
// where it reads as the row's value ("Score Not enough Cinders. 444"), and over a card's rim: it takes the rim. Beside
// a label alone it still stands on the row rather than over the rim.
TEST(NoticePlaces, AOneLineTipStandsOverACardsRimRatherThanBetweenALabelAndItsValue) {
  using NoticePlaces::Writing;
  const Rect area = At(0, 0, 720, 1280), tip = At(260, 100, 200, 44), rowBand = At(0, 560, 720, 120);
  const Writing label{.ink = At(40, 605, 100, 30), .letters = true},
      value{.ink = At(580, 605, 100, 30), .letters = true};
  Writing rim{.ink = At(20, 338, 680, 4), .kind = Writing::Kind::Frame};
  rim.edge = true;
  // Words everywhere but the row's band and a band across the rim.
  const std::vector<Writing> words = {{At(0, 0, 720, 300)}, {At(0, 380, 720, 180)}, {At(0, 680, 720, 600)}};
  for (const bool both : {true, false}) {
    SCOPED_TRACE(both ? "between a label and its value" : "beside a label alone");
    NoticePlaces::Screen screen{.area = area, .writing = words};
    screen.writing.push_back(rim);
    screen.writing.push_back(label);
    if (both) screen.writing.push_back(value);
    const std::vector<Vec2> moves = NoticePlaces::PlaceWithLines({tip}, {}, screen, 0, 1);
    ASSERT_EQ(moves.size(), 1u);
    const Rect placed = Moved(tip, moves[0]);
    EXPECT_EQ(Meet(placed, rim.ink), both) << placed.min.y;
    EXPECT_EQ(Meet(placed, rowBand), !both) << placed.min.y;
  }
}

// A window's room as wide as the screen, with words over all of it but a pocket at one side wide enough for the
// one-line tip ("Bought!" beside a market's last card): the tip moves there, keeping its room off the screen's side
// where the pocket holds that too, and against the side rather than near the words where it doesn't.
TEST(NoticePlaces, ATipMovedAcrossARoomKeepsOffTheScreensSide) {
  using NoticePlaces::Writing;
  const Rect area = At(0, 0, 720, 1280), tip = At(241, 600, 238, 64);
  const struct {
    const char* what;
    Rect words;
    bool offSide;
  } cases[] = {{"a pocket at the right", At(0, 0, 460, 1280), true},
               {"a pocket at the left", At(260, 0, 460, 1280), true},
               {"a pocket at the right too narrow for both rooms", At(0, 0, 470, 1280), false},
               {"a pocket at the left too narrow for both rooms", At(250, 0, 470, 1280), false}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    const NoticePlaces::Screen screen{.area = area, .writing = {{each.words}}, .rooms = {{.area = area}}};
    const std::vector<Vec2> moves = NoticePlaces::PlaceWithLines({tip}, {}, screen, 0, 1);
    ASSERT_EQ(moves.size(), 1u);
    const Rect placed = Moved(tip, moves[0]);
    const Rect near{each.words.min - NoticeRules::kRoom, each.words.max + NoticeRules::kRoom};
    EXPECT_FALSE(Meet(placed, near)) << placed.min.x;
    if (!each.offSide) continue;
    EXPECT_GE(placed.min.x, area.min.x + NoticeRules::kRoom);
    EXPECT_LE(placed.max.x, area.max.x - NoticeRules::kRoom);
  }
}

// A tall page full of cards from its top bar to its foot, whose box of values takes the only band clear above them:
// the line fell onto the rims between the cards, though the page's foot had room beside its Back button. It stands
// there, where no other place is clear; a place clear among the cards still comes first; a box of values doesn't go
// to the foot.
TEST(NoticePlaces, OnATallScreenTheLinesStandBesideThePagesFootButtonsWhereNothingElseIsClear) {
  using NoticePlaces::Writing;
  const Rect area = At(0, 0, 720, 1280), back = At(250, 20, 220, 70), line = At(250, 1060, 220, 36);
  for (const bool gap : {false, true}) {
    SCOPED_TRACE(gap ? "with a gap clear among the cards" : "with the cards close together");
    NoticePlaces::Screen screen{.area = area, .writing = {{back}, {At(0, 1130, 720, 150)}}};
    // Cards 120 tall from the page's foot row to its top, each with its words and rims; a gap of 8, or of 60 once.
    for (float y = 110; y + 120 <= 1130; y += gap && y > 500 && y < 640 ? 180 : 128) {
      screen.writing.push_back({At(40, y + 20, 640, 80)});
      Writing rim{.ink = At(20, y, 680, 120), .kind = Writing::Kind::Frame};
      rim.edge = true;
      screen.writing.push_back(rim);
    }
    const std::vector<Vec2> moves = NoticePlaces::PlaceWithLines({}, {line}, screen);
    ASSERT_EQ(moves.size(), 1u);
    const Rect placed = Moved(line, moves[0]);
    EXPECT_EQ(placed.max.y <= NoticePlaces::kFootRow, !gap) << placed.min.x << ", " << placed.min.y;
    EXPECT_TRUE(placed.Intersection(back).IsEmpty());
    for (const Writing& writing : screen.writing) {
      if (!gap) EXPECT_TRUE(placed.Intersection(writing.ink).IsEmpty()) << writing.ink.min.y;
    }
    const Rect box = At(200, 1000, 320, 100);
    const std::vector<Vec2> boxes = NoticePlaces::PlaceWithLines({box}, {line}, screen, 1);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_GT(Moved(box, boxes[0]).min.y, NoticePlaces::kFootRow);
  }
}

// A tall page: a header whose gap between its label and its count holds one line, its chests right below, rows down
// to a band at its foot, which a box of values may hold. With the band free the two lines stand there together; with
// the box there, no place clears both, and the lower fell on the chests: the upper stands alone in the header, clear of
// all, and the lower waits for its turn. Over nothing read but the rims of the band's cards, both stand.
TEST(NoticePlaces, TheLowerLineWaitsWhereItWouldCoverWhatTheUpperAloneKeepsClearOf) {
  using NoticePlaces::Writing;
  const Rect area = At(0, 0, 720, 1600), upper = At(250, 1436, 220, 36), lower = At(250, 1398, 220, 36),
             box = At(180, 40, 360, 140);
  const std::vector<Writing> page = {{At(0, 1490, 720, 110)},
                                     {At(20, 1430, 190, 40)},
                                     {At(510, 1430, 190, 40)},
                                     {At(100, 1300, 520, 100), Writing::Kind::Picture},
                                     {At(0, 230, 720, 1060), Writing::Kind::Row}};
  std::vector<Writing> rims;
  for (float y = 40; y < 230; y += 46) rims.push_back({At(0, y, 720, 4), Writing::Kind::Frame});
  const auto clear = [&](const Rect& placed) {
    const Rect kept{placed.min - NoticeRules::kRoom, placed.max + NoticeRules::kRoom};
    return std::ranges::none_of(page, [&](const Writing& each) { return Meet(kept, each.ink); });
  };
  const struct {
    const char* what;
    std::vector<Rect> boxes;
    std::vector<Writing> more;
    std::size_t standing;
  } cases[] = {{"the band free", {}, {}, 2},
               {"a box of values in the band", {box}, {}, 1},
               {"rims across the band", {}, rims, 2}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    NoticePlaces::Screen screen{.area = area, .writing = page};
    screen.writing.insert(screen.writing.end(), each.more.begin(), each.more.end());
    const std::size_t boxes = each.boxes.size();
    std::size_t standing = 0;
    const std::vector<Vec2> moves =
        NoticePlaces::PlaceWithLines(each.boxes, {upper, lower}, screen, boxes, 0, &standing);
    ASSERT_EQ(moves.size(), boxes + 2);
    EXPECT_EQ(standing, each.standing);
    const Rect first = Moved(upper, moves[boxes]);
    EXPECT_TRUE(clear(first)) << first.min.y;
    for (std::size_t tip = 0; tip < boxes; ++tip) EXPECT_FALSE(Meet(Moved(each.boxes[tip], moves[tip]), first));
    // Asked for no count, all the lines stand, at the places that cover least together: the lower over the chests.
    const std::vector<Vec2> all = NoticePlaces::PlaceWithLines(each.boxes, {upper, lower}, screen, boxes);
    EXPECT_EQ(all == moves, standing == 2);
    EXPECT_EQ(clear(Moved(lower, all[boxes + 1])), standing == 2);
    // The rims leave no gap for a line: the lines cross one.
    EXPECT_EQ(std::ranges::any_of(each.more,
                                  [&](const Writing& rim) {
                                    return Meet(Moved(lower, all[boxes + 1]), rim.ink) ||
                                           Meet(Moved(upper, all[boxes]), rim.ink);
                                  }),
              !each.more.empty());
  }
}

// When the upper line ends, the lower takes the place where it stood: the upper stood in the foot row's left corner,
// and the longer lower one, moved as far, rested past the screen's side. Clear of all there, it stayed, cut by the
// edge. Wherever a line rests, it stands within the screen, its room off the side, asked to stay or not.
TEST(NoticePlaces, ALineRestingPastTheScreensSideStandsWithinIt) {
  const Rect area = At(0, 0, 720, 1280), upper = At(17, 50, 195, 36), lower = At(-30, 12, 289, 36);
  const NoticePlaces::Screen screen{.area = area, .writing = {{At(240, 0, 480, 100)}}};
  for (const bool stay : {true, false}) {
    SCOPED_TRACE(stay ? "asked to stay" : "placed afresh");
    std::size_t standing = 0;
    const std::vector<Vec2> moves = NoticePlaces::PlaceWithLines({}, {upper, lower}, screen, 0, 0, &standing, stay);
    ASSERT_EQ(moves.size(), 2u);
    for (std::size_t line = 0; line < standing; ++line) {
      const Rect placed = Moved(line == 0 ? upper : lower, moves[line]);
      EXPECT_TRUE(Within(area, placed)) << placed.min.x << ", " << placed.min.y;
      EXPECT_GE(placed.min.x, area.min.x + NoticeRules::kRoom) << line;
    }
  }
  // Past the right side as well, the box alone.
  const Rect right = At(600, 600, 289, 36);
  const Rect placed = Moved(right, NoticePlaces::Place(right, {.area = area}, {}));
  EXPECT_TRUE(Within(area, placed)) << placed.min.x;
}

// A tall page's card with its label and its count on one line, "Activity points today" and "10/100", and the board's
// line coming down from the top: the nearest clear place was between the two, where it read as the card's figure. It
// goes on to a clear place that shares no line; between them only where every other place covers something, and beside
// a label alone it still stands. So too where a dialog dims the page: between the Stamp Temple's two prices, "20" and
// "200", the line read as part of their row.
TEST(NoticePlaces, ABoardsLineStandsOffACardsLabelAndCountWhereAnotherPlaceIsClear) {
  using NoticePlaces::Writing;
  const Rect area = At(0, 0, 720, 1600), line = At(250, 1564, 220, 36), header = At(0, 1490, 720, 80);
  const struct {
    const char* what;
    float cardsDownTo;
    bool count;
    bool dimmed;
    bool inHeader;
  } cases[] = {{"a clear band at the foot", 200, true, false, false},
               {"cards down to the foot", 0, true, false, true},
               {"a label alone, and a clear band at the foot", 200, false, false, true},
               {"both dimmed beneath a dialog, and a clear band at the foot", 200, true, true, false}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    const Writing::Kind kind = each.dimmed ? Writing::Kind::Dimmed : Writing::Kind::Fixed;
    const Writing label{.ink = At(20, 1505, 200, 30), .kind = kind, .letters = true},
        count{.ink = At(580, 1505, 120, 30), .kind = kind, .letters = true};
    NoticePlaces::Screen screen{
        .area = area,
        .writing = {{At(0, 1560, 720, 40)}, {At(0, each.cardsDownTo, 720, 1490 - each.cardsDownTo)}, label}};
    if (each.count) screen.writing.push_back(count);
    const std::vector<Vec2> moves = NoticePlaces::PlaceWithLines({}, {line}, screen);
    ASSERT_EQ(moves.size(), 1u);
    const Rect placed = Moved(line, moves[0]);
    EXPECT_EQ(Meet(placed, header), each.inHeader) << placed.min.y;
    const Rect kept{placed.min - NoticeRules::kRoom, placed.max + NoticeRules::kRoom};
    for (const Writing& writing : screen.writing) EXPECT_FALSE(Meet(kept, writing.ink)) << writing.ink.min.y;
  }
}

// A window's title bar across the top, where the board's line rests, and rows down to a frame at the foot: over the
// bar's foot the line read as part of the title ("Unlocked: Quick Battle!" under "Missions"). It crosses a frame
// elsewhere rather than a title's band, and the band rather than a row's words; a plain band it still crosses where it
// rests.
TEST(NoticePlaces, ABoardsLineKeepsOffATitlesBandAsOffWhatAPlayerReads) {
  using NoticePlaces::Writing;
  const Rect area = At(0, 0, 720, 1280), line = At(250, 1200, 220, 36), band = At(0, 1180, 720, 100);
  const struct {
    const char* what;
    bool title;
    float rowsDownTo;
    bool overBand;
  } cases[] = {{"a title's band, and a frame at the foot", true, 200, false},
               {"a plain band, and a frame at the foot", false, 200, true},
               {"a title's band, and rows down to the foot", true, 0, true}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    Writing bar{.ink = band, .kind = Writing::Kind::Frame};
    bar.title = each.title;
    NoticePlaces::Screen screen{.area = area, .writing = {bar}};
    for (float y = each.rowsDownTo; y < 1160; y += 60)
      screen.writing.push_back({.ink = At(20, y, 680, 40), .kind = Writing::Kind::Row, .words = true});
    if (each.rowsDownTo > 0) screen.writing.push_back({.ink = At(0, 0, 720, 190), .kind = Writing::Kind::Frame});
    const std::vector<Vec2> moves = NoticePlaces::PlaceWithLines({}, {line}, screen);
    ASSERT_EQ(moves.size(), 1u);
    const Rect placed = Moved(line, moves[0]);
    EXPECT_EQ(Meet(placed, band), each.overBand) << placed.min.y;
    for (const Writing& writing : screen.writing) {
      if (writing.kind == Writing::Kind::Row) EXPECT_FALSE(Meet(placed, writing.ink)) << writing.ink.min.y;
    }
  }
}

// A page's title bar across the top beneath a dialog's dimmed screen, the board's line resting across its gold rim at
// the foot, a row of the page's gifts below it and its dimmed pictures everywhere else: over the rim the line read as
// stuck on the frame, and moved just off it, amid the gifts at their height, as one more gift's label. It keeps off
// the bar and stands clear of the gifts' row, though all of it is dimmed.
TEST(NoticePlaces, ABoardsLineKeepsOffADimmedPagesTitleBarAndOutOfARowOfItsGifts) {
  using NoticePlaces::Writing;
  const Rect area = At(0, 0, 720, 1280), line = At(250, 1166, 220, 36), band = At(0, 1184, 720, 96),
             bottom = At(0, 0, 720, 100);
  Writing bar{.ink = band, .kind = Writing::Kind::Dimmed, .beneath = Writing::Kind::Frame};
  bar.title = bar.framing = true;
  Writing tabs{.ink = bottom, .kind = Writing::Kind::Dimmed, .beneath = Writing::Kind::Bar};
  tabs.framing = tabs.bottom = true;
  NoticePlaces::Screen screen{
      .area = area,
      .writing = {
          bar, tabs, {.ink = At(0, 100, 720, 1084), .kind = Writing::Kind::Dimmed, .beneath = Writing::Kind::Picture}}};
  std::vector<Rect> gifts;
  for (const float x : {90.f, 250.f, 405.f, 560.f}) {
    gifts.push_back(At(x, 1080, 70, 75));
    screen.writing.push_back({.ink = gifts.back(), .kind = Writing::Kind::Dimmed, .beneath = Writing::Kind::Picture});
  }
  const std::vector<Vec2> moves = NoticePlaces::PlaceWithLines({}, {line}, screen);
  ASSERT_EQ(moves.size(), 1u);
  const Rect placed = Moved(line, moves[0]);
  EXPECT_FALSE(Meet(placed, band)) << placed.min.y;
  EXPECT_FALSE(Meet(placed, bottom)) << placed.min.y;
  EXPECT_TRUE(placed.max.y <= gifts.front().min.y || placed.min.y >= gifts.front().max.y) << placed.min.y;
}

// A dialog dims the page, its pictures everywhere, and a short dimmed figure under the foot of where the board's line
// rests: over its head only, the line left its foot showing, a text beneath another. It covers the figure whole or
// keeps off it, as it may with no more than a short move.
TEST(NoticePlaces, ABoardsLineCoversADimmedTextWholeOrKeepsOffIt) {
  using NoticePlaces::Writing;
  const Rect line = At(250, 600, 220, 36), figure = At(340, 620, 40, 30);
  Writing text{.ink = figure, .kind = Writing::Kind::Dimmed, .beneath = Writing::Kind::Fixed, .words = true};
  text.letters = true;
  const NoticePlaces::Screen screen{
      .area = At(0, 0, 720, 1280),
      .writing = {{.ink = At(0, 0, 720, 1280), .kind = Writing::Kind::Dimmed, .beneath = Writing::Kind::Picture},
                  text}};
  const std::vector<Vec2> moves = NoticePlaces::PlaceWithLines({}, {line}, screen);
  ASSERT_EQ(moves.size(), 1u);
  const Rect placed = Moved(line, moves[0]);
  EXPECT_TRUE(!Meet(placed, figure) || Within(placed, figure)) << placed.min.y;
}

// A dialog's dimmed screen over the whole screen, its words everywhere below the top bar: the gold and the hero's
// power still show through it, and a line over them hides them as over the town, so the board's lines keep off them
// before they keep off the dimmed words. Dimmed words alone are all alike, and the line stays where it rests.
TEST(NoticePlaces, ABoardsLineKeepsOffTheTopBarsFiguresBeneathADimmedScreen) {
  using NoticePlaces::Writing;
  const Rect area = At(0, 0, 720, 1280), line = At(250, 1180, 220, 36), bar = At(0, 1168, 720, 112);
  for (const bool figure : {true, false}) {
    SCOPED_TRACE(figure ? "the top bar's figures" : "its other words");
    Writing top{.ink = bar, .kind = Writing::Kind::Dimmed, .words = true};
    top.figure = figure;
    const Writing below{.ink = At(0, 0, 720, 1168), .kind = Writing::Kind::Dimmed, .words = true};
    const NoticePlaces::Screen screen{.area = area, .writing = {top, below}};
    const std::vector<Vec2> moves = NoticePlaces::PlaceWithLines({}, {line}, screen);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(Meet(Moved(line, moves[0]), bar), !figure) << moves[0].y;
  }
}

// A phone's list of cards with no place clear of words, each card's lines 28 apart, and the last card half past the
// list's foot; a one-line tip 66 tall fits the gap between the third card's last line and the fourth's second. It
// stood there flush against the third card's league line, over its medal, where it read as part of the card the player
// had just tapped. It keeps its room off the words it leaves showing, and hides the words of the card half out of view
// before those of a card shown whole: whole lines of them, rather than the foot of one that still shows.
TEST(NoticePlaces, ATipThatMustHideARowsWordsHidesThoseOfARowHalfOutOfViewAndStandsOffTheRest) {
  using NoticePlaces::Writing;
  const Rect area = At(0, 0, 720, 1280), tip = At(62, 77, 596, 66), list = At(20, 206, 680, 630);
  for (const float fourth : {302.f, 310.f}) {
    SCOPED_TRACE(fourth);
    NoticePlaces::Screen screen{.area = area, .writing = {{At(0, 0, 720, 200)}, {At(0, 842, 720, 438)}}};
    const auto card = [&](float top, bool whole) {
      for (float y = top - 30; y - 24 >= std::max(list.min.y, top - 165); y -= 28) {
        Writing words{.ink = At(150, y - 24, 200, 24), .kind = Writing::Kind::Row, .words = true, .letters = true};
        words.partShown = !whole;
        screen.writing.push_back(words);
      }
      Writing picture{.ink = At(40, std::max(list.min.y, top - 130), 96, 96), .kind = Writing::Kind::Picture};
      picture.partShown = !whole;
      screen.writing.push_back(picture);
    };
    card(836, true);
    card(658, true);
    card(480, true);
    // The fourth shows its upper part only.
    card(fourth, false);
    const std::vector<Vec2> moves = NoticePlaces::PlaceWithLines({tip}, {}, screen, 0, 1);
    ASSERT_EQ(moves.size(), 1u);
    const Rect placed = Moved(tip, moves[0]);
    const Rect kept{placed.min - NoticeRules::kRoom, placed.max + NoticeRules::kRoom};
    for (const Writing& writing : screen.writing) {
      if (!writing.words) continue;
      if (!writing.partShown) EXPECT_FALSE(Meet(kept, writing.ink)) << writing.ink.min.y;
      if (writing.partShown && Meet(placed, writing.ink)) EXPECT_TRUE(Within(placed, writing.ink)) << writing.ink.min.y;
    }
    EXPECT_TRUE(Meet(placed, At(0, list.min.y, 720, fourth - list.min.y))) << placed.min.y;
  }
}

// Held sideways, a page's column in the middle of a wide screen, its words everywhere but a room over its picture that
// holds the one-line tip, which rests on the words at the page's foot: it stood on the bare backdrop beside the page.
// It stands over the page it speaks of, in the room, as on a tall screen; beside the page only where the page has no
// such room.
TEST(NoticePlaces, HeldSidewaysATipStandsOverThePagesRoomRatherThanBesideThePage) {
  using NoticePlaces::Writing;
  const Rect area = At(0, 0, 1280, 720), page = At(440, 0, 400, 720), room = At(460, 300, 360, 300),
             tip = At(540, 60, 200, 44);
  for (const bool withRoom : {true, false}) {
    SCOPED_TRACE(withRoom ? "with a room over its picture" : "with no room");
    NoticePlaces::Screen screen{.area = area, .paged = true};
    screen.writing = {
        {At(440, 0, 400, 300)}, {At(440, 600, 400, 120)}, {At(440, 300, 20, 300)}, {At(820, 300, 20, 300)}};
    if (withRoom) {
      screen.writing.push_back({.ink = room, .kind = Writing::Kind::Yielded});
      screen.rooms.push_back({.area = room});
    } else {
      screen.writing.push_back({.ink = room});
    }
    const std::vector<Vec2> moves = NoticePlaces::PlaceWithLines({tip}, {}, screen, 0, 1);
    ASSERT_EQ(moves.size(), 1u);
    const Rect placed = Moved(tip, moves[0]);
    EXPECT_EQ(Within(room, placed), withRoom) << placed.min.x << ", " << placed.min.y;
    EXPECT_EQ(Meet(placed, page), withRoom) << placed.min.x << ", " << placed.min.y;
  }
}

// Held sideways, the page's room over its picture framed, as is the backdrop on either side of the page, so that every
// place the tip may take covers a frame; the room also yields what it holds, which weighs more than the way to the
// backdrop. Of places that cover frames alike, the one beside the page weighs more: it stands over the page's room.
TEST(NoticePlaces, HeldSidewaysATipOverFramesOnlyStandsOverThePagesRoomRatherThanBesideThePage) {
  using NoticePlaces::Writing;
  const Rect area = At(0, 0, 1280, 720), room = At(460, 300, 360, 300), tip = At(540, 60, 200, 44);
  NoticePlaces::Screen screen{.area = area, .paged = true};
  screen.writing = {{At(440, 0, 400, 300)},
                    {At(440, 600, 400, 120)},
                    {At(440, 300, 20, 300)},
                    {At(820, 300, 20, 300)},
                    {.ink = room, .kind = Writing::Kind::Yielded},
                    {.ink = room, .kind = Writing::Kind::Frame},
                    {.ink = At(0, 0, 440, 720), .kind = Writing::Kind::Frame},
                    {.ink = At(840, 0, 440, 720), .kind = Writing::Kind::Frame}};
  screen.rooms.push_back({.area = room});
  const std::vector<Vec2> moves = NoticePlaces::PlaceWithLines({tip}, {}, screen, 0, 1);
  ASSERT_EQ(moves.size(), 1u);
  const Rect placed = Moved(tip, moves[0]);
  EXPECT_TRUE(Within(room, placed)) << placed.min.x << ", " << placed.min.y;
}

// Held sideways, a page's column full of rows, the last half out of view above the challenges left and the page's foot,
// a band across the screen with Back in its middle. The refusal's tip rests over the band's rim: beside Back, in it, it
// would cover nothing, but stand off the column, where it reads as one of the band's buttons. It stands in the column,
// over the row half out of view, as on the phone; with no column read, beside Back as before.
TEST(NoticePlaces, HeldSidewaysATipStandsInThePagesColumnOverARowHalfOutOfViewRatherThanBesideItsButtons) {
  using NoticePlaces::Writing;
  const Rect area = At(0, 0, 1280, 720), column = At(440, 112, 400, 560), tip = At(535, 92, 210, 36);
  const Rect whole = At(450, 300, 380, 300), half = At(450, 164, 380, 130);
  NoticePlaces::Screen screen{.area = area, .paged = true};
  screen.writing = {{.ink = At(0, 104, 1280, 4), .kind = Writing::Kind::Frame, .edge = true},
                    {.ink = At(0, 0, 1280, 4), .kind = Writing::Kind::Frame, .edge = true},
                    {.ink = At(600, 30, 80, 40), .face = true, .words = true, .letters = true},
                    {.ink = whole, .kind = Writing::Kind::Row, .words = true, .letters = true},
                    {.ink = half, .kind = Writing::Kind::Row, .partShown = true, .words = true, .letters = true},
                    {.ink = At(440, 610, 400, 110), .words = true, .letters = true},
                    {.ink = At(450, 116, 380, 40), .words = true, .letters = true}};
  for (const bool read : {true, false}) {
    SCOPED_TRACE(read ? "the column read" : "no column");
    if (read)
      screen.column = column;
    else
      screen.column.reset();
    const std::vector<Vec2> moves = NoticePlaces::PlaceWithLines({tip}, {}, screen, 0, 1);
    ASSERT_EQ(moves.size(), 1u);
    const Rect placed = Moved(tip, moves[0]);
    EXPECT_EQ(Within(column, placed), read) << placed.min.x << ", " << placed.min.y;
    EXPECT_EQ(Meet(placed, half), read) << placed.min.x << ", " << placed.min.y;
    EXPECT_FALSE(Meet(placed, whole)) << placed.min.x << ", " << placed.min.y;
  }
}

// A dialog's window over its dimmed screen, its words filling it, and beneath it the bottom bar, dimmed with its tabs.
// The tip rests over the window's words: held sideways it stands beside the window, by it, over the dimmed town, not on
// the dimmed tabs, which it took before; on a tall screen, where it rests clear far below the window, it rises to stand
// by the window, where it stayed before.
TEST(NoticePlaces, ATipOverADialogStandsByItsWindowOffTheDimmedBarsTabs) {
  using NoticePlaces::Writing;
  const auto dialog = [](const Rect& area, const Rect& window, float bar) {
    NoticePlaces::Screen screen{.area = area, .paged = true};
    Writing tabs{.ink = At(0, 0, area.Width(), bar), .kind = Writing::Kind::Dimmed, .beneath = Writing::Kind::Bar};
    tabs.framing = true;
    screen.writing = {tabs,
                      {.ink = At(window.min.x + 12, window.min.y + 12, window.Width() - 24, window.Height() - 24),
                       .words = true,
                       .letters = true}};
    AddRims(screen, window);
    return screen;
  };
  struct Case {
    const char* shape;
    Rect area, window, tip;
    float bar;
  };
  for (const Case& each : {Case{"sideways", At(0, 0, 1280, 720), At(440, 80, 400, 640), At(535, 92, 210, 36), 76},
                           Case{"tall", At(0, 0, 720, 1600), At(20, 560, 680, 700), At(180, 140, 360, 64), 130}}) {
    SCOPED_TRACE(each.shape);
    NoticePlaces::Screen screen = dialog(each.area, each.window, each.bar);
    screen.window = each.window;
    const std::vector<Vec2> moves = NoticePlaces::PlaceWithLines({each.tip}, {}, screen, 0, 1);
    ASSERT_EQ(moves.size(), 1u);
    const Rect placed = Moved(each.tip, moves[0]);
    const float gap = std::max({each.window.min.x - placed.max.x, placed.min.x - each.window.max.x,
                                each.window.min.y - placed.max.y, placed.min.y - each.window.max.y});
    EXPECT_FALSE(Meet(placed, each.window)) << placed.min.x << ", " << placed.min.y;
    EXPECT_LE(gap, placed.Height()) << placed.min.x << ", " << placed.min.y;
    EXPECT_FALSE(Meet(placed, At(0, 0, each.area.Width(), each.bar))) << placed.min.x << ", " << placed.min.y;
  }
}

// A dialog over a page whose Back stands just below the dialog's window, dimmed, and the bottom bar dimmed beneath it.
// The refusal's tip, resting low, keeps off the dimmed Back, where it would hide what the page still shows, and stands
// clear between it and the bar, though further from the window than it is tall; over a dimmed picture there it stays
// by the window, as before.
TEST(NoticePlaces, ATipUnderADialogKeepsOffTheDimmedPagesButtonsBeforeItStaysByTheWindow) {
  using NoticePlaces::Writing;
  const Rect area = At(0, 0, 720, 1280), window = At(60, 378, 600, 524), back = At(250, 284, 220, 60);
  const Rect rest = At(198.5f, 77, 323, 66), bar = At(0, 0, 720, 128);
  for (const Writing::Kind beneath : {Writing::Kind::Fixed, Writing::Kind::Picture}) {
    const bool button = beneath == Writing::Kind::Fixed;
    SCOPED_TRACE(button ? "a button" : "a picture");
    NoticePlaces::Screen screen{.area = area, .paged = true, .window = window};
    Writing tabs{.ink = bar, .kind = Writing::Kind::Dimmed, .beneath = Writing::Kind::Bar};
    tabs.framing = true;
    Writing under{.ink = back, .kind = Writing::Kind::Dimmed, .face = button, .beneath = beneath, .words = button};
    Writing page{.ink = At(10, 270, 700, 12), .kind = Writing::Kind::Dimmed, .beneath = Writing::Kind::Frame};
    page.framing = true;
    // Above the window the page's words show through its dimmed screen too.
    Writing above{.ink = At(10, 910, 700, 360), .kind = Writing::Kind::Dimmed, .words = true};
    screen.writing = {tabs, under, page, above, {.ink = At(80, 400, 560, 480), .words = true, .letters = true}};
    AddRims(screen, window);
    const std::vector<Vec2> moves = NoticePlaces::PlaceWithLines({rest}, {}, screen, 0, 1);
    ASSERT_EQ(moves.size(), 1u);
    const Rect placed = Moved(rest, moves[0]);
    EXPECT_FALSE(Meet(placed, window)) << placed.min.y;
    EXPECT_FALSE(Meet(placed, bar)) << placed.min.y;
    EXPECT_EQ(Meet(placed, back), !button) << placed.min.y;
    EXPECT_EQ(window.min.y - placed.max.y > placed.Height(), button) << placed.min.y;
  }
}

// A dialog's window, its words at its top and its OK at its foot, a clear gap between them, over a dimmed page. A
// tip resting in that gap stood there, between the words and the OK, where it read as the dialog's own line ("You
// can buy no more of these today." inside "Stamp Temple: opens at level 40."). It stands out of the window, by it.
TEST(NoticePlaces, ATipKeepsOutOfADialogsWindowBetweenItsWordsAndItsButton) {
  using NoticePlaces::Writing;
  struct Case {
    const char* shape;
    Rect area, window, tip;
  };
  for (const Case& each : {Case{"tall", At(0, 0, 720, 1280), At(60, 400, 600, 480), At(200, 610, 320, 60)},
                           Case{"sideways", At(0, 0, 1280, 720), At(340, 160, 600, 400), At(480, 330, 320, 50)}}) {
    SCOPED_TRACE(each.shape);
    const Rect& window = each.window;
    NoticePlaces::Screen screen{.area = each.area, .paged = true, .window = window};
    Writing page{.ink = each.area, .kind = Writing::Kind::Dimmed, .beneath = Writing::Kind::Picture};
    const Rect words = At(window.min.x + 30, window.max.y - 130, window.Width() - 60, 100);
    const Rect ok = At(window.min.x + window.Width() / 2 - 100, window.min.y + 30, 200, 70);
    screen.writing = {page, {.ink = words, .words = true, .letters = true}, {.ink = ok, .face = true, .words = true}};
    AddRims(screen, window);
    const std::vector<Vec2> moves = NoticePlaces::PlaceWithLines({each.tip}, {}, screen, 0, 1);
    ASSERT_EQ(moves.size(), 1u);
    const Rect placed = Moved(each.tip, moves[0]);
    EXPECT_FALSE(Meet(placed, window)) << placed.min.x << ", " << placed.min.y;
  }
}

// A skill's card on a page: its name and its line at its top, its picture at its left and its buttons at its right,
// with a clear gap between them where a board's line or a one-line tip rests. There the notice read as one more of the
// card's lines ("Unlocked: Stamps!" under "Rush at an enemy and stun it."). Where the page leaves a band clear beside
// the card, it stands there, out of the card; where words fill the page around it, it stays in the gap rather than
// hide a word.
TEST(NoticePlaces, ANoticeStandsOutOfACardRatherThanAmongItsLines) {
  using NoticePlaces::Writing;
  const Rect area = At(0, 0, 720, 1280), card = At(40, 500, 640, 220), notice = At(250, 560, 220, 36);
  const struct {
    const char* what;
    bool tip;
    bool bands;
  } cases[] = {{"a line, bands clear beside the card", false, true},
               {"a tip, bands clear beside the card", true, true},
               {"a line, words all around the card", false, false},
               {"a tip, words all around the card", true, false}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    const float gap = each.bands ? 100 : 0;
    NoticePlaces::Screen screen{
        .area = area,
        .writing = {{.ink = At(0, 0, 720, card.min.y - gap), .words = true},
                    {.ink = At(0, card.max.y + gap, 720, area.max.y - card.max.y - gap), .words = true},
                    {.ink = At(180, 670, 300, 36), .words = true, .letters = true},
                    {.ink = At(180, 630, 320, 28), .words = true, .letters = true},
                    {.ink = At(520, 600, 140, 60), .face = true, .words = true},
                    {.ink = At(520, 520, 140, 60), .face = true, .words = true},
                    {.ink = At(60, 560, 100, 100), .kind = Writing::Kind::Picture}}};
    for (const Rect& side :
         {At(card.min.x, card.min.y, card.Width(), 4), At(card.min.x, card.max.y - 4, card.Width(), 4),
          At(card.min.x, card.min.y, 4, card.Height()), At(card.max.x - 4, card.min.y, 4, card.Height())}) {
      Writing rim{.ink = side, .kind = Writing::Kind::Frame};
      rim.edge = true;
      screen.writing.push_back(rim);
    }
    Writing whole{.ink = card, .kind = Writing::Kind::Frame};
    whole.card = true;
    screen.writing.push_back(whole);
    const std::vector<Vec2> moves = each.tip ? NoticePlaces::PlaceWithLines({notice}, {}, screen, 0, 1)
                                             : NoticePlaces::PlaceWithLines({}, {notice}, screen);
    ASSERT_EQ(moves.size(), 1u);
    const Rect placed = Moved(notice, moves[0]);
    EXPECT_EQ(Meet(placed, card), !each.bands) << placed.min.x << ", " << placed.min.y;
    for (const Writing& writing : screen.writing) {
      if (writing.words) EXPECT_FALSE(Meet(placed, writing.ink)) << writing.ink.min.y;
    }
  }
}

class NoticeFightersTest : public CampaignTest {
 protected:
  /// The battle screen under the top bar, the fight held, and the hero's bar shown.
  void ShowTheFight() {
    StartUi();
    Play();
    ShowTheHeldFight();
  }
  /// Where the box of what a raise to level 60 brought stands once it has faded in, closed again after; empty if it
  /// never showed.
  static Rect ALevelsBox() {
    UIHudText_ValsChangeTip::Instance().isEnable = true;
    if (const Handle<UIHudText_CacheTwo> board = UIHudText_CacheTwo::Instance()) board->SetEnable(true);
    const TipPairs pairs{{"Power", "+5251"},      {"Health", "+5310"}, {"Attack", "+708"},
                         {"Spell Power", "+354"}, {"Armour", "+236"},  {"Magic Defence", "+177"}};
    UIHudText_ValsChangeTip::Instance().Show(pairs, "Font_City_RWSJ", 1);
    StepSeconds(1.5f);
    const std::vector<Handle<UIHolder>> tips = UIHub::GetHolders(UIPanelType::Tip_ValsChange);
    if (tips.empty() || !tips.front()->GetObj(1)->ActiveInHierarchy()) return Rect{};
    const Rect box = NoticePlaces::OnScreen(*tips.front()->GetObj(1));
    UIHub::CloseUI(UIPanelType::Tip_ValsChange);
    StepSeconds(0.5f);
    return box;
  }
};

// On a tall phone, in a fight, after a level that opens two systems, the board's two lines stood right under the box of
// what the level brought, where nothing the interface shows was in the way: over the hero's health bar. They keep off
// it, as the bar stands when the lines are placed.
TEST_F(NoticeFightersTest, OnATallPhoneTheBoardsLinesKeepOffTheHeroAndItsHealthBar) {
  screen::SetDeviceSize(1080, 2400);
  ShowTheFight();
  UIHudText_ValsChangeTip::Instance().isEnable = true;
  const Handle<UIHudText_CacheTwo> board = UIHudText_CacheTwo::Instance();
  ASSERT_TRUE(board);
  board->SetEnable(true);
  const std::vector<Handle<HudNotifyer>> lines = board->GetComponentsInChildren<HudNotifyer>(Inactive::Include);
  ASSERT_EQ(lines.size(), 2u);
  // As a level brings them.
  UIHudText_ValsChangeTip::Instance().Show(
      TipPairs{{"Power", "+120"}, {"Health", "+310"}, {"Attack", "+24"}, {"Defence", "+12"}, {"Hit", "+8"}},
      "Font_City_RWSJ", 1);
  board->Show("Unlocked: Pets!");
  board->Show("Unlocked: Friends!");
  StepSeconds(1.5f);
  const std::optional<Rect> bar = HeroUnderBar();
  ASSERT_TRUE(bar);
  ASSERT_FALSE(UIHub::GetHolders(UIPanelType::Tip_ValsChange).empty());
  for (const Handle<HudNotifyer>& line : lines) {
    ASSERT_FALSE(line->isComplete());
    const Rect shown = NoticePlaces::OnScreen(line->Object());
    EXPECT_FALSE(Meet(shown, *bar)) << line->msg() << " from " << shown.min.x << ", " << shown.min.y << " to "
                                    << shown.max.x << ", " << shown.max.y << " over the hero from " << bar->min.x
                                    << ", " << bar->min.y << " to " << bar->max.x << ", " << bar->max.y;
  }
}

// In a fight between two runs of hits, the box of what a level brought stood where the combo counter comes up: at the
// next hit its "2 COMBO" came up half under the box's corner, for the box's whole life. The box keeps off the hidden
// counter's place where another place is clear of all; where none is, or while a dialog lies over the fight, it
// stands where it would without it, not over the bars.
TEST_F(NoticeFightersTest, TheBoxOfALevelsValuesKeepsOffTheHiddenComboCounterWhereItCan) {
  screen::SetDeviceSize(720, 1280);
  ShowTheFight();
  // The fight tells where its hidden counter comes up.
  ASSERT_TRUE(NoticePlaces::addComingUp);
  std::vector<Rect> counter;
  NoticePlaces::AddComingUp(NoticePlaces::Read(), counter);
  ASSERT_EQ(counter.size(), 1u);
  ASSERT_TRUE(UIHudText_CacheTwo::Instance());
  const auto shown = [] { return ALevelsBox(); };
  const auto fight = std::exchange(NoticePlaces::addComingUp, nullptr);
  const ScopeExit restore([&] { NoticePlaces::addComingUp = fight; });
  const Rect alone = shown();
  ASSERT_FALSE(alone.IsEmpty());
  const auto print = [](const Rect& box) {
    return std::to_string(box.min.x) + ", " + std::to_string(box.min.y) + " to " + std::to_string(box.max.x) + ", " +
           std::to_string(box.max.y);
  };
  // Under the box's upper corner, with room below the box.
  const Rect corner{{alone.max.x - 60, alone.max.y - 24}, {alone.max.x + 60, alone.max.y + 10}};
  Rect there = corner;
  NoticePlaces::addComingUp = [&](std::vector<Rect>& drawn) { drawn.push_back(there); };
  const Rect placed = shown();
  ASSERT_FALSE(placed.IsEmpty());
  EXPECT_FALSE(Meet(placed, there)) << print(placed) << " alone " << print(alone);
  EXPECT_TRUE(NoticePlaces::ClearForValues(placed, NoticePlaces::Read())) << print(placed);
  // Kept off everywhere, the box has no clear place: it stands where it did.
  there = NoticePlaces::Read().area;
  EXPECT_EQ(shown(), alone) << print(alone);
  // Under a dialog's dimmed screen nothing comes up: it stands where it would without the counter, even where the
  // counter would come up under its own corner there.
  NoticePlaces::addComingUp = nullptr;
  UIFeatureCommon::OpenDialog("The arena opens at level 12.");
  StepSeconds(0.5f);
  ASSERT_TRUE(NoticePlaces::Read().paged);
  const Rect underADialog = shown();
  ASSERT_FALSE(underADialog.IsEmpty());
  there = {{underADialog.max.x - 60, underADialog.max.y - 24}, {underADialog.max.x + 60, underADialog.max.y + 10}};
  NoticePlaces::addComingUp = [&](std::vector<Rect>& drawn) { drawn.push_back(there); };
  std::vector<Rect> comingUp;
  NoticePlaces::AddComingUp(NoticePlaces::Read(), comingUp);
  EXPECT_TRUE(comingUp.empty());
  EXPECT_EQ(shown(), underADialog) << print(underADialog);
}

// After a raise in a fight the box of what the level brought had no place clear of all, the stage's banner above it
// and the chat's row below, and stood where the combo counter comes up; once the counter came up it kept standing over
// its "2", whose part beside the box's last value read as one more digit. What has come up there is read at every
// moment while it shows: the box keeps off its letters, though every place covers another fixed text.
TEST_F(NoticeFightersTest, TheBoxOfALevelsValuesKeepsOffTheComboCounterOnceItHasComeUp) {
  screen::SetDeviceSize(720, 1280);
  ShowTheFight();
  // Where it stands with no counter to come up.
  const auto fight = std::exchange(NoticePlaces::addComingUp, nullptr);
  const ScopeExit restore([&] { NoticePlaces::addComingUp = fight; });
  const Rect alone = ALevelsBox();
  ASSERT_FALSE(alone.IsEmpty());
  // Rows of words right above and below where the box stands, and every 250 units beyond, across its column: every
  // other place covers one.
  SceneObject& battle = UIHub::GetHolders(UIPanelType::BattleMain).at(0)->Object();
  const auto put = [&](const char* words, Vec2 at) {
    const auto rect = gui::CreateRect("Words", &battle);
    gui::Text& text = *rect->Object().AddComponent<gui::Text>();
    text.SetText(words);
    rect->SetSize({text.PreferredWidth(), text.PreferredHeight()});
    rect->SetAnchoredPosition(rect->AnchoredPosition() + at - NoticePlaces::OnScreen(rect->Object()).Center());
    return NoticePlaces::OnScreen(rect->Object());
  };
  const Rect area = NoticePlaces::Read().area;
  const char* row = "A row of words that runs across the whole of the fight";
  for (float y = alone.max.y + 24; y < area.max.y; y += 250) ASSERT_GT(put(row, {0, y}).Width(), alone.Width());
  for (float y = alone.min.y - 24; y > area.min.y; y -= 250) ASSERT_GT(put(row, {0, y}).Width(), alone.Width());
  // The counter's run, come up under the box's lower right corner, where the fight says it comes up.
  const Rect counter = put("2", {alone.max.x, alone.min.y + 24});
  NoticePlaces::addComingUp = [&](std::vector<Rect>& drawn) { drawn.push_back(counter); };
  const Rect placed = ALevelsBox();
  ASSERT_FALSE(placed.IsEmpty());
  EXPECT_FALSE(Meet(placed, counter)) << placed.min.x << ", " << placed.min.y << " to " << placed.max.x << ", "
                                      << placed.max.y;
}

// Where the camera comes to show the hero and its bar under a line of the board after the line was placed, as the
// fight's camera does as the hero walks, the line is placed again off them.
TEST_F(NoticeFightersTest, TheBoardsLinesKeepOffABarThatComesOntoThem) {
  ShowTheFight();
  const Handle<UIHudText_CacheTwo> board = UIHudText_CacheTwo::Instance();
  ASSERT_TRUE(board);
  board->SetEnable(true);
  const std::vector<Handle<HudNotifyer>> lines = board->GetComponentsInChildren<HudNotifyer>(Inactive::Include);
  ASSERT_FALSE(lines.empty());
  board->Show("Unlocked: Pets!");
  StepSeconds(0.5f);
  const HudNotifyer& line = *lines.front();
  ASSERT_FALSE(line.isComplete());
  const Rect before = NoticePlaces::OnScreen(line.Object());
  ASSERT_TRUE(HeroUnderBar());
  ASSERT_FALSE(Meet(before, *HeroUnderBar()));
  // The camera lowered until the hero and its bar stand across the line's middle.
  Transform& view = Camera::Main()->GetTransform();
  const Vec3 from = view.Position();
  const ScopeExit back([&] { view.SetPosition(from); });
  const Rect area = NoticePlaces::Read().area;
  Vec3 at = from;
  const auto step = [&] {
    view.SetPosition(at);
    StepFrames();
  };
  for (int pass = 0; pass < 4; ++pass) {
    step();
    const float metre = (Camera::Main()->WorldToScreenPoint(Hero().Position() + view.Up()).y -
                         Camera::Main()->WorldToScreenPoint(Hero().Position()).y) *
                        area.Height() / screen::Size().y;
    at -= view.Up() * ((before.Center().y - HeroUnderBar()->Center().y) / metre);
  }
  for (int frame = 0; frame < 5; ++frame) {
    step();
    const std::optional<Rect> hero = HeroUnderBar();
    ASSERT_TRUE(hero);
    ASSERT_TRUE(Meet(before, *hero)) << "the hero from " << hero->min.x << ", " << hero->min.y << " to " << hero->max.x
                                     << ", " << hero->max.y;
    const Rect shown = NoticePlaces::OnScreen(line.Object());
    EXPECT_FALSE(Meet(shown, *hero)) << "frame " << frame << ": the line from " << shown.min.x << ", " << shown.min.y
                                     << " to " << shown.max.x << ", " << shown.max.y;
  }
}

// Held sideways, over the fight, the middle of the top bar's foot is bare, and the board's lines rested there flush
// with the bar's edge, straddling the gold rim drawn along it. The rim is no part of the foot: the lines stand clear of
// the bar, below it, however the screen is held.
TEST_F(NoticeFightersTest, TheBoardsLinesKeepOffTheTopBarsRim) {
  screen::SetDeviceSize(1600, 900);
  ShowTheFight();
  const Handle<UIHudText_CacheTwo> board = UIHudText_CacheTwo::Instance();
  ASSERT_TRUE(board);
  board->SetEnable(true);
  const std::vector<Handle<HudNotifyer>> lines = board->GetComponentsInChildren<HudNotifyer>(Inactive::Include);
  ASSERT_EQ(lines.size(), 2u);
  const std::vector<Handle<UIHolder>> tops = UIHub::GetHolders(UIPanelType::CommonTop);
  ASSERT_FALSE(tops.empty());
  const Handle<SceneObject> band = tops.front()->Object().FindChild("Bar");
  ASSERT_TRUE(band);
  for (const auto& [width, height] : {std::pair{1600, 900}, std::pair{1280, 720}, std::pair{720, 1280}}) {
    SCOPED_TRACE(testing::Message() << width << " x " << height);
    screen::SetDeviceSize(width, height);
    StepFrames(2);
    board->Show("Unlocked: Pets!");
    board->Show("Unlocked: Friends!");
    StepSeconds(1);
    const Rect bar = NoticePlaces::OnScreen(*band);
    for (const Handle<HudNotifyer>& line : lines) {
      ASSERT_FALSE(line->isComplete());
      const Rect shown = NoticePlaces::OnScreen(line->Object());
      EXPECT_LE(shown.max.y, bar.min.y) << line->msg() << " from " << shown.min.y << " to " << shown.max.y
                                        << ", the bar from " << bar.min.y << " to " << bar.max.y;
    }
    board->ClearAll();
  }
}

}  // namespace
}  // namespace tavu
