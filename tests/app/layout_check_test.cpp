#include "tests/playtest/layout_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/clip_player.h"
#include "engine/gui/graphic.h"
#include "engine/gui/image.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/sprite.h"
#include "engine/gui/template.h"
#include "engine/gui/text.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "game/character/player.h"
#include "tests/playtest/screen_reader.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/campaign.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/ui_asset.h"
#include "ui/framework/ui_hub.h"
#include "ui/modules/hud/notice_board.h"
#include "ui/modules/hud/notice_places.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu::playtest::layout {
namespace {

using Kind = Piece::Kind;

Rect At(float x, float y, float width, float height) { return {{x, y}, {x + width, y + height}}; }

/// A text whose letters fill its box, drawn in the order given.
Piece Label(std::string text, Rect ink, std::vector<int> lineage = {1, 100}, float size = 24) {
  return {.kind = Kind::Text,
          .lineage = std::move(lineage),
          .panel = "Shop",
          .slot = "slot 1",
          .box = ink,
          .ink = ink,
          .text = std::move(text),
          .letterSize = size};
}

Piece Icon(Rect ink, std::vector<int> lineage = {2, 100}) {
  return {.kind = Kind::Icon, .lineage = std::move(lineage), .panel = "Shop", .slot = "slot 2", .box = ink, .ink = ink};
}

Piece Frame(Rect box, float shade, std::vector<int> lineage = {3, 100}) {
  return {.kind = Kind::Frame,
          .lineage = std::move(lineage),
          .panel = "Shop",
          .slot = "root",
          .box = box,
          .ink = box,
          .shade = shade};
}

/// The pieces in drawing order, each of the kind of finding it should give, if any.
struct Screen {
  const char* what;
  std::vector<Piece> pieces;
  std::vector<std::string> kinds;
};

std::vector<Piece> Ordered(std::vector<Piece> pieces) {
  for (int i = 0; i < std::ssize(pieces); ++i) pieces[i].order = i + 1;
  return pieces;
}

class LayoutRules : public testing::TestWithParam<Screen> {};

TEST_P(LayoutRules, FindWhatAPlayerWouldMind) {
  std::vector<std::string> kinds;
  for (const Finding& finding : Check(Ordered(GetParam().pieces))) kinds.push_back(finding.kind);
  EXPECT_THAT(kinds, testing::UnorderedElementsAreArray(GetParam().kinds)) << GetParam().what;
}

Piece Clipped(Piece piece, Rect clip) {
  piece.clip = clip;
  return piece;
}

/// In a list that scrolls sideways within `clip`: only its top and foot hold what it shows.
Piece InRow(Piece piece, Rect clip) {
  piece.clip = clip;
  piece.held = Rect{{-1e6f, clip.min.y}, {1e6f, clip.max.y}};
  return piece;
}

Piece Outlined(Piece piece) {
  piece.outlined = true;
  return piece;
}

Piece Cut(Piece piece) {
  piece.tooWide = true;
  return piece;
}

Piece Tall(Piece piece) {
  piece.tooTall = true;
  return piece;
}

Piece Round(Piece piece) {
  piece.round = true;
  return piece;
}

/// Words a player wrote, such as a chat line.
Piece Written(Piece piece) {
  piece.playerWritten = true;
  return piece;
}

/// A title's ribbon; `blank` when a title of its own that its code writes is shown empty.
Piece Band(Piece frame, bool blank = false) {
  frame.band = true;
  frame.blankTitle = blank;
  return frame;
}

/// A button's face drawn as an icon.
Piece IconFace(Rect ink) {
  Piece icon = Icon(ink);
  icon.face = true;
  return icon;
}

/// Where a finger reaches a button.
Piece Tap(Rect reach) {
  return {.kind = Kind::Tap, .lineage = {5, 100}, .panel = "Shop", .slot = "slot 5", .box = reach, .ink = reach};
}

/// A window at 60..660 x 300..900 with its close (or its help) at `corner`, and another panel's window opened over it
/// at `upper`, if any.
std::vector<Piece> WindowUnder(std::optional<Rect> upper, Rect corner = At(604, 844, 56, 56), bool help = false) {
  Piece lower = Frame(At(60, 300, 600, 600), 1, {20, 200});
  lower.rim = true;
  lower.view = 200;
  Piece close = {.kind = Kind::Kept,
                 .lineage = {21, 20, 200},
                 .panel = "Lower",
                 .slot = help ? "Btn_Tips" : "Btn_Close",
                 .view = 200,
                 .box = corner,
                 .ink = corner,
                 .closer = true,
                 .help = help};
  std::vector<Piece> screen{{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)}, lower, close};
  if (upper) {
    Piece over = Frame(*upper, 1, {30, 300});
    over.rim = true;
    over.view = 300;
    screen.push_back(over);
  }
  return screen;
}

/// Two controls of a panel side by side, each drawn as a button 100 x 60 with a gap of 10 between, the right one drawn
/// later, whose tap areas are `left` and `right`.
std::vector<Piece> Neighbours(Rect left, Rect right, std::vector<int> rightLineage = {61, 100}) {
  Piece first = Tap(left);
  first.lineage = {60, 100};
  first.pictures = {At(100, 100, 100, 60)};
  Piece second = Tap(right);
  second.lineage = std::move(rightLineage);
  second.slot = "slot 6";
  second.pictures = {At(210, 100, 100, 60)};
  return {{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)}, first, second};
}

/// The neighbours, the right one a list's cell whose mask cuts off its tap area's left end at `edge`.
std::vector<Piece> MaskedNeighbours(float edge) {
  std::vector<Piece> screen = Neighbours(At(100, 100, 100, 60), At(184, 100, 126, 60));
  screen.back().clip = At(edge, 0, 720 - edge, 1280);
  return screen;
}

/// Part of the developer's own windows.
Piece Quiet(Piece piece) {
  piece.quiet = true;
  return piece;
}

/// The guide's pointing hand, which stands outside the panels, pointing at the hole.
Piece Hand(Rect ink, Rect hole) {
  return {.kind = Kind::Icon,
          .lineage = {40, 41},
          .panel = "Guide",
          .slot = "Hand",
          .view = 40,
          .passing = true,
          .pointer = true,
          .pointsAt = hole,
          .box = ink,
          .ink = ink};
}

/// The guide's box of words, over whatever the panels show, speaking of the hole.
Piece GuideBox(Rect box, std::optional<Rect> hole) {
  return {.kind = Kind::GuideBox, .panel = "Guide", .slot = "Box", .pointsAt = hole, .box = box, .ink = box};
}

/// The screen with the guide's box, with no hole, drawn before its last piece, a notice.
std::vector<Piece> WithGuideBox(std::vector<Piece> screen, Rect box) {
  screen.insert(screen.end() - 1, GuideBox(box, std::nullopt));
  return screen;
}

/// Of a notice that keeps clear of what panels write, drawn as a view of its own.
Piece Notice(Piece piece, int view = 300) {
  piece.passing = piece.notice = true;
  piece.panel = "NoticeBoard";
  piece.view = view;
  return piece;
}

/// A notice over a list's row, among windows stacked from the screen's foot to its top, so near each other that no
/// other place for it misses their rims.
std::vector<Piece> RowAmongWindows() {
  std::vector<Piece> screen{{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)}};
  for (float y = 0; y < 1280; y += 180) {
    Piece window = Frame(At(0, y, 720, 180), 0.3f);
    window.rim = true;
    screen.push_back(window);
  }
  screen.push_back(Clipped(Label("Greenhollow 5", At(250, 500, 200, 30)), At(0, 100, 720, 1000)));
  screen.push_back(Notice(Frame(At(140, 400, 440, 176), 0.94f, {9, 300})));
  return screen;
}

/// Lines of words across the screen so far apart, with the board's lines over it, from the foot up: each where it is.
std::vector<Piece> LinesOverWords(float apart, std::vector<float> lines) {
  std::vector<Piece> screen{{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)}};
  for (float y = 0; y < 1280; y += apart) screen.push_back(Label("Attack 20", At(100, y, 520, 30)));
  for (std::size_t each = 0; each < lines.size(); ++each) {
    screen.push_back(Notice(Frame(At(210, lines[each], 300, 36), 0.94f, {9 + static_cast<int>(each), 300})));
  }
  return screen;
}

/// The board's line over words that fill its column but for a gap, which leaves it `clear` above and below; the word
/// above the gap with its lines `reaching` further down than its letters are drawn.
std::vector<Piece> LineOverWordsWithGap(float clear, float reaching) {
  std::vector<Piece> screen{{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)}};
  for (float y = 0; y <= 840; y += 40) screen.push_back(Label("Attack 20", At(100, y, 520, 30)));
  const float above = 870 + 36 + 2 * clear;
  Piece word = Label("Attack 20", At(100, above, 520, 30));
  word.keptBox = At(100, above - reaching, 520, 30 + reaching);
  screen.push_back(word);
  for (float y = above + 40; y < 1280; y += 40) screen.push_back(Label("Attack 20", At(100, y, 520, 30)));
  screen.push_back(Notice(Frame(At(210, 600, 300, 36), 0.94f, {9, 300})));
  return screen;
}

/// A fighter's health bar where the board last placed its lines, drawn under all of the screen.
std::vector<Piece> WithFighter(std::vector<Piece> screen, Rect bar) {
  screen.insert(screen.begin() + 1, {.kind = Kind::Kept, .box = bar, .ink = bar, .fixed = true, .fighter = true});
  return screen;
}

/// A button's face where the piece is, which a notice keeps clear of as of a text.
Piece Button(const Piece& piece) {
  return {
      .kind = Kind::Kept, .box = piece.ink, .ink = piece.ink, .clip = piece.clip, .fixed = !piece.clip, .face = true};
}

/// Lines of words up the screen but for a gap, which holds a button whose face is a frame that a part of its own draws,
/// as a portrait's: a notice over the words finds no room in the gap beside the button.
std::vector<Piece> WordsAroundAFramedButton() {
  std::vector<Piece> screen{{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)}};
  for (float y = 0; y < 1280; y += 40) {
    if (y < 560 || y >= 720) screen.push_back(Label("Attack 20", At(100, y, 520, 30)));
  }
  Piece face = Button(Label("", At(100, 600, 520, 80)));
  face.lineage = {40, 100};
  screen.push_back(face);
  screen.push_back(Frame(At(100, 600, 520, 80), 1, {41, 40, 100}));
  screen.push_back(Notice(Frame(At(210, 202, 300, 36), 0.94f, {9, 300})));
  return screen;
}

/// Where the window lets notices stand over its pictures.
Piece Room(Rect box, bool overButtons = false) {
  return {.kind = Kind::Room, .box = box, .ink = box, .overButtons = overButtons};
}

/// The window's room over its list's rows: their pictures, bands and card edges yield there, not their words and
/// buttons.
Piece RowRoom(Rect box) {
  Piece room = Room(box);
  room.overRows = true;
  return room;
}

/// A list's rows of words down the screen but where the window's room over rows holds `inRoom` instead, and the
/// board's line over a row below the room: a place in the room is clear only if what it holds yields there.
std::vector<Piece> LineOverRowsBesideRoom(std::vector<Piece> inRoom) {
  const Rect list = At(0, 0, 720, 1280);
  std::vector<Piece> screen{{.kind = Kind::Screen, .box = list}};
  for (float y = 0; y < 1280; y += 40) {
    if (y < 600 || y >= 1000) screen.push_back(Clipped(Label("Attack 20", At(100, y, 520, 30)), list));
  }
  for (Piece& piece : inRoom) screen.push_back(Clipped(std::move(piece), list));
  screen.push_back(RowRoom(At(0, 600, 720, 400)));
  screen.push_back(Notice(Frame(At(210, 202, 300, 36), 0.94f, {9, 300})));
  return screen;
}

/// Rows in the room from its foot to its top, each of what `row` makes at its height.
template <typename Row>
std::vector<Piece> RowsInRoom(Row row) {
  std::vector<Piece> rows;
  for (float y = 600; y < 1000; y += 40) rows.push_back(row(y));
  return rows;
}

/// A level-up's box over the text of a dialog, which has room for it only below its second line, unless `below` fills
/// it; or the box where given.
std::vector<Piece> Dialog(Piece below, Rect box = At(140, 620, 440, 332)) {
  return std::vector<Piece>{{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)},
                            Label("Emblem", At(260, 1000, 200, 40)),
                            Label("Health +60", At(200, 700, 320, 30)),
                            std::move(below),
                            Label("Back", At(300, 50, 120, 30)),
                            Notice(Frame(box, 0.94f, {9, 300}))};
}

/// A box of values, which keeps off what frames the screen too: a view of its own.
Piece ValuesBox(Rect box) {
  Piece piece = Notice(Frame(box, 0.94f, {11, 400}), 400);
  piece.panel = "Tip_ValsChange";
  return piece;
}

/// The screen with its last piece, a notice, a box of values instead.
std::vector<Piece> AsValues(std::vector<Piece> screen) {
  screen.back() = ValuesBox(screen.back().box);
  return screen;
}

/// A notice that the placer has moved so far from where it rests.
Piece MovedBy(Piece notice, Vec2 by) {
  notice.moved = by;
  return notice;
}

Piece AsBar(Piece piece, std::vector<int> lineage) {
  piece.kind = Kind::Bar;
  piece.panel = "CommonTop";
  piece.lineage = std::move(lineage);
  return piece;
}

/// A box of values so tall, over the top bar in view, with a bar at the foot that a dialog dims.
std::vector<Piece> ValuesOverTopBar(float height) {
  return {{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)},
          AsBar(Frame(At(0, 0, 720, 112), 1), {7}),
          AsBar(Frame(At(0, 1000, 720, 280), 1), {8}),
          Frame(At(0, 1000, 720, 280), 0.75f, {5, 200}),
          ValuesBox(At(140, 60, 440, height))};
}

/// A box of values over a dialog's words, in a window from `foot` up to 1100: the only places clear of the words lie
/// below the lowest of them, where a low window's rim runs.
std::vector<Piece> ValuesInWindow(float foot) {
  Piece window = Frame(At(100, foot, 520, 1100 - foot), 1, {4, 200});
  window.rim = true;
  return {{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)},
          window,
          Label("Emblem", At(260, 1000, 200, 40)),
          Label("Health +60", At(200, 700, 320, 30)),
          Label("Price", At(200, 400, 320, 30)),
          ValuesBox(At(140, 620, 440, 332))};
}

/// A box of values so tall over a picture that fills the screen up to 900, under the top bar: a place above the
/// picture crosses the bar's foot, where the board's lines rest, unless the box is short.
std::vector<Piece> ValuesOverPicture(float height) {
  return {{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)},
          AsBar(Frame(At(0, 1168, 720, 112), 1), {7}),
          Icon(At(100, 0, 520, 900)),
          ValuesBox(At(140, 400, 440, height))};
}

/// A figure of an item that the top bar shows, as its gold.
Piece OnTopBar(Piece piece) {
  piece.panel = "ItemCurrency";
  piece.lineage = {1, 60, 7};
  piece.view = 7;
  return piece;
}

/// The board's line, at so high, over the top bar's gold, and a page's lines of words everywhere else in its column,
/// so that every other place covers one of them.
std::vector<Piece> LineOverGold(float at) {
  std::vector<Piece> screen{{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)},
                            AsBar(Frame(At(0, 1168, 720, 112), 1), {7}),
                            OnTopBar(Label("194.7K", At(300, 1240, 100, 30)))};
  for (float y = 0; y < 1200; y += 40) screen.push_back(Label("Attack 20", At(100, y, 520, 30)));
  screen.push_back(Notice(Frame(At(210, at, 300, 36), 0.94f, {9, 300})));
  return screen;
}

/// The board's line, at so high, over an announcement under the mask of the top bar's strip along its foot, and a
/// page's lines of words everywhere else in its column: the announcement is a row, not a figure, and the line may cross
/// it. Not `announced`, another mask of the top bar's clips the text.
std::vector<Piece> LineOverAnnouncement(float wordsFrom, bool announced = true) {
  Piece announcement =
      Clipped(OnTopBar(Label("The arena opens at noon", At(160, 1140, 400, 28))), At(0, 1138, 720, 30));
  announcement.announced = announced;
  std::vector<Piece> screen{
      {.kind = Kind::Screen, .box = At(0, 0, 720, 1280)}, AsBar(Frame(At(0, 1168, 720, 112), 1), {7}), announcement};
  for (float y = wordsFrom; y < 1120; y += 40) screen.push_back(Label("Attack 20", At(100, y, 520, 30)));
  screen.push_back(Notice(Frame(At(210, 1136, 300, 36), 0.94f, {9, 300})));
  return screen;
}

/// The board's line so tall over a page's words, which fill its column up to 1120, under a text that a mask of the top
/// bar clips: a figure, which a place above the words covers unless the line is short enough to stand over the bar.
std::vector<Piece> LineUnderClippedFigure(float height) {
  std::vector<Piece> screen{{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)},
                            AsBar(Frame(At(0, 1168, 720, 112), 1), {7}),
                            Clipped(OnTopBar(Label("194.7K", At(160, 1140, 400, 28))), At(0, 1138, 720, 30))};
  for (float y = 0; y < 1120; y += 40) screen.push_back(Label("Attack 20", At(100, y, 520, 30)));
  screen.push_back(Notice(Frame(At(210, 600, 300, height), 0.94f, {9, 300})));
  return screen;
}

/// A screen wider than tall with words from its foot to its top where the notice stands, and what else is written.
std::vector<Piece> Wide(std::vector<Piece> written, Piece notice) {
  std::vector<Piece> screen{{.kind = Kind::Screen, .box = At(0, 0, 1280, 720)}};
  std::ranges::move(written, std::back_inserter(screen));
  screen.push_back(std::move(notice));
  return screen;
}

/// An item's picture in its cell, and a frame of the cell drawn after it, with what it carries.
std::vector<Piece> PictureUnder(Rect frame, std::vector<Piece> on = {}) {
  std::vector<Piece> cell{Frame(At(100, 100, 104, 104), 1, {40, 50, 100}), Icon(At(118, 118, 68, 68), {41, 50, 100}),
                          Frame(frame, 1, {42, 50, 100})};
  std::ranges::move(on, std::back_inserter(cell));
  return cell;
}

INSTANTIATE_TEST_SUITE_P(
    Layout, LayoutRules,
    testing::Values(
        Screen{"two labels apart", {Label("Level", At(0, 0, 60, 20)), Label("12", At(80, 0, 30, 20))}, {}},
        Screen{"a price over a button's label",
               {Label("Send Gift", At(10, 10, 120, 24)), Label("50", At(100, 4, 30, 18))},
               {"overlap"}},
        Screen{
            "letters that meet run together", {Label("A", At(0, 0, 50, 20)), Label("B", At(49, 0, 50, 20))}, {"touch"}},
        Screen{"a sliver of overlap between lines is not seen",
               {Label("A", At(0, 0, 50, 20)), Label("B", At(0, 19, 50, 20))},
               {}},
        Screen{"a value run into the next label",
               {Label("374", At(0, 0, 40, 20)), Label("Agility", At(43, 0, 70, 20))},
               {"touch"}},
        Screen{"a space's room between them", {Label("Power", At(0, 0, 60, 20)), Label("5800", At(66, 0, 50, 20))}, {}},
        Screen{"one above the other", {Label("374", At(0, 30, 40, 20)), Label("Agility", At(40, 0, 70, 20))}, {}},
        Screen{"a dialog's dimmed screen between them",
               {Label("Rising Stars", At(0, 0, 120, 20)), Frame(At(0, 0, 720, 1280), 0.75f),
                Label("Gold", At(60, 5, 60, 20), {5, 200})},
               {}},
        Screen{
            "a faint veil between them",
            {Label("A", At(0, 0, 50, 20)), Frame(At(0, 0, 720, 1280), 0.3f), Label("B", At(20, 0, 50, 20), {5, 200})},
            {"overlap"}},
        Screen{"a window over the start of a name beside its own value",
               {Label("Whetstone Trade", At(542, 130, 150, 20)), Frame(At(140, 0, 438, 340), 0.9f, {5, 200}),
                Label("+89", At(500, 130, 40, 20), {6, 200})},
               {}},
        Screen{"a list item scrolled out of its view",
               {Label("Header", At(0, 100, 200, 30)), Clipped(Label("Row 9", At(0, 95, 200, 30)), At(0, 0, 200, 90))},
               {}},
        Screen{
            "a condition under a button that a sideways row's foot cuts after its second line",
            {InRow(Label("World Boss: opens at level 16.", At(100, 196, 66, 42), {1, 100}, 12), At(0, 126, 720, 98))},
            {"clipped"}},
        Screen{"a button's name half scrolled past a sideways row's end",
               {InRow(Label("Stamps", At(690, 180, 60, 20)), At(0, 126, 720, 98))},
               {}},
        Screen{"a label over an icon", {Icon(At(0, 0, 56, 56)), Label("Shop", At(0, 10, 56, 30))}, {"overlap"}},
        Screen{"a label across its own tile's picture",
               {Icon(At(0, 0, 56, 56)), Label("Shop", At(0, 10, 56, 30), {1, 2, 100})},
               {"overlap"}},
        Screen{"a count in the corner of its own picture",
               {Icon(At(0, 0, 70, 70)), Label("x99", At(40, 4, 26, 16), {1, 2, 100})},
               {}},
        Screen{"a count in the corner of its own picture, which a list's mask cuts down to the count's band",
               {Clipped(Icon(At(0, 0, 70, 70)), At(0, 0, 720, 18)),
                Clipped(Label("x99", At(40, 4, 26, 16), {1, 2, 100}), At(0, 0, 720, 18))},
               {}},
        Screen{"an outlined caption across the picture it is a child of",
               {Icon(At(10, 10, 70, 70), {2, 50, 100}), Outlined(Label("Shop", At(10, 20, 70, 40), {1, 2, 50, 100}))},
               {"overlap"}},
        Screen{"an outlined count in the corner of its icon's cell",
               {Icon(At(10, 10, 70, 70), {2, 50, 100}), Outlined(Label("9", At(60, 5, 20, 20), {1, 50, 100}))},
               {}},
        Screen{"an outlined caption across its icon",
               {Icon(At(10, 10, 70, 70), {2, 50, 100}), Outlined(Label("Shop", At(10, 20, 70, 40), {1, 50, 100}))},
               {"overlap"}},
        Screen{"a text laid over its own copy", {Label("Win", At(0, 0, 80, 30)), Label("Win", At(0, 0, 80, 30))}, {}},
        Screen{"a class cut short", {Cut(Label("War", At(0, 0, 10, 22)))}, {"cut"}},
        Screen{
            "lines standing taller than their box", {Tall(Label("Join a guild first", At(0, 0, 120, 22)))}, {"taller"}},
        Screen{"a placeholder", {Label("Costs %num% gold", At(0, 0, 200, 22))}, {"placeholder"}},
        Screen{"a dialog's window over the top bar",
               {AsBar(Frame(At(0, 1168, 720, 112), 1), {7}), Frame(At(30, 1100, 660, 160), 1)},
               {"over-bar"}},
        Screen{"a page's backdrop under the whole bar",
               {Frame(At(0, 0, 720, 1280), 1), AsBar(Frame(At(0, 1168, 720, 112), 1), {7})},
               {}},
        Screen{"a page that hides the bar",
               {AsBar(Frame(At(0, 1168, 720, 112), 1), {7}), Frame(At(0, 0, 720, 1280), 1),
                Frame(At(0, 1184, 720, 96), 1)},
               {}},
        Screen{"the developer's window hides what lies beneath and names content",
               {Label("Fight Boss", At(0, 0, 120, 20)), Quiet(Frame(At(0, 0, 720, 1280), 1)),
                Quiet(Label("Item_Bag", At(0, 0, 90, 20), {9}))},
               {}},
        Screen{"a faint veil of the developer's between them",
               {Label("A", At(0, 0, 50, 20)), Quiet(Frame(At(0, 0, 720, 1280), 0.3f)),
                Label("B", At(20, 0, 50, 20), {5, 200})},
               {"overlap"}},
        Screen{"a caption half off its card",
               {Frame(At(20, 400, 680, 40), 1), Label("Today", At(12, 410, 50, 20))},
               {"outside"}},
        Screen{"a caption within its card", {Frame(At(20, 400, 680, 40), 1), Label("Today", At(28, 410, 50, 20))}, {}},
        Screen{"a caption past its card's top",
               {Frame(At(20, 400, 680, 40), 1), Label("Today", At(28, 425, 50, 20))},
               {"outside"}},
        Screen{"a caption past its card's bottom",
               {Frame(At(20, 400, 680, 40), 1), Label("Today", At(28, 395, 50, 20))},
               {"outside"}},
        Screen{"a line that fills its card from bottom to top",
               {Frame(At(20, 400, 680, 40), 1), Label("Today", At(28, 400, 50, 40))},
               {}},
        Screen{"a button's label on a card that its list's mask cuts",
               {Clipped(Frame(At(540, 520, 200, 64), 1), At(0, 0, 690, 1280)),
                Clipped(Label("Exchange", At(580, 530, 120, 40)), At(0, 0, 690, 1280))},
               {}},
        Screen{"a caption past its card's side within the list's mask",
               {Clipped(Frame(At(20, 400, 300, 40), 1), At(0, 0, 690, 1280)),
                Clipped(Label("Today", At(12, 410, 50, 20)), At(0, 0, 690, 1280))},
               {"outside"}},
        Screen{"a caption past the side of its card that the mask cuts",
               {Clipped(Frame(At(540, 520, 200, 64), 1), At(0, 0, 690, 1280)),
                Clipped(Label("Exchange", At(600, 530, 160, 40)), At(0, 0, 690, 1280))},
               {"outside"}},
        Screen{
            "an unmasked caption that shows past the mask cutting its card",
            {Clipped(Frame(At(540, 520, 200, 64), 1), At(0, 0, 690, 1280)), Label("Exchange", At(580, 530, 130, 40))},
            {"outside"}},
        Screen{"a title on its ribbon, which stands above the window",
               {Frame(At(30, 200, 660, 800), 1), Band(Frame(At(140, 960, 440, 70), 1)),
                Label("Skills", At(300, 975, 120, 40))},
               {}},
        Screen{"a ribbon with no title",
               {Frame(At(30, 200, 660, 800), 1), Band(Frame(At(140, 960, 440, 70), 1))},
               {"untitled"}},
        Screen{"a title drawn beneath its ribbon",
               {Label("Floor Guardian", At(220, 975, 280, 40)), Band(Frame(At(140, 960, 440, 70), 1))},
               {"untitled"}},
        Screen{"a title hidden under another picture of its window",
               {Band(Frame(At(140, 960, 440, 70), 1)), Label("Skills", At(300, 975, 120, 40)),
                Frame(At(250, 950, 220, 90), 1)},
               {"untitled"}},
        Screen{"a title that its mask clips away",
               {Band(Frame(At(140, 960, 440, 70), 1)),
                Clipped(Label("Skills", At(300, 975, 120, 40)), At(0, 0, 720, 980))},
               {"untitled"}},
        Screen{"a title that its panel's code leaves empty", {Band(Frame(At(140, 960, 440, 70), 1), true)}, {}},
        Screen{"a title left empty over another drawn beneath the ribbon",
               {Label("Floor Guardian", At(220, 975, 280, 40)), Band(Frame(At(140, 960, 440, 70), 1), true)},
               {"untitled"}},
        Screen{"a title under a passing notice, which is the notice's to keep clear of",
               {Band(Frame(At(140, 960, 440, 70), 1)), Label("Skills", At(300, 975, 120, 40)),
                Notice(Frame(At(210, 950, 300, 90), 0.94f, {9, 300}))},
               {}},
        Screen{"a ribbon whose ends show round the window and the ribbon of a dialog over it",
               {Band(Frame(At(140, 960, 440, 70), 1)), Label("Skills", At(300, 975, 120, 40)),
                Frame(At(30, 200, 660, 790), 1, {5, 200}), Frame(At(170, 950, 380, 90), 1, {6, 200})},
               {}},
        Screen{"a ribbon that the window over it hides",
               {Band(Frame(At(140, 960, 440, 70), 1)), Frame(At(30, 200, 660, 900), 1, {5, 200})},
               {}},
        Screen{"a caption on the rim of a medallion, whose box's sides aren't drawn",
               {Round(Frame(At(20, 400, 80, 80), 1)), Label("Supplies", At(18, 395, 90, 30))},
               {}},
        Screen{"a caption mostly beside a frame",
               {Frame(At(20, 400, 40, 40), 1), Label("Today", At(50, 410, 50, 20))},
               {}},
        Screen{"a button's label past the screen's edge",
               {{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)}, Label("Worship", At(660, 600, 90, 30))},
               {"off-screen"}},
        Screen{"a panel slid wholly out of the screen",
               {{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)}, Label("Worship", At(760, 600, 90, 30))},
               {}},
        Screen{"a dialog's window over a bar whose own band covers it",
               {AsBar(Frame(At(0, 1168, 720, 112), 1), {7}), Frame(At(0, 1168, 720, 112), 1, {8, 7}),
                Frame(At(30, 1100, 660, 160), 1)},
               {"over-bar"}},
        Screen{"a notice over the tab beneath a page's title, with room below",
               std::vector<Piece>{{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)},
                                  Label("Daily Awards", At(150, 1090, 200, 30)),
                                  Notice(Frame(At(210, 1080, 300, 36), 0.94f, {9, 300})),
                                  Notice(Label("Unlocked: Market!", At(230, 1084, 260, 28), {10, 9, 300}))},
               {"covered"}},
        Screen{"the board's lines far apart, the upper over words where it alone had room",
               LinesOverWords(170, {998, 760}),
               {"scattered", "covered"}},
        Screen{"the board's lines together over words, with room for one of them alone but not for both",
               LinesOverWords(110, {1014, 976}),
               {}},
        Screen{"a notice clear of the text beside it",
               std::vector<Piece>{{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)},
                                  Label("Gold 105", At(520, 1090, 120, 30)),
                                  Notice(Frame(At(210, 1080, 300, 36), 0.94f, {9, 300}))},
               {}},
        Screen{"a notice over a list's row, with room above the list",
               std::vector<Piece>{{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)},
                                  Clipped(Label("Greenhollow 5", At(250, 500, 200, 30)), At(0, 100, 720, 1000)),
                                  Notice(Frame(At(140, 400, 440, 176), 0.94f, {9, 300}))},
               {"covered"}},
        Screen{"a notice over a list's row, with room elsewhere only across windows' rims", RowAmongWindows(), {}},
        Screen{"a notice over a picture, with room below it",
               std::vector<Piece>{{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)},
                                  Label("A new companion!", At(150, 900, 420, 60)),
                                  Icon(At(260, 560, 200, 240)),
                                  Notice(Frame(At(140, 500, 440, 112), 0.94f, {9, 300}))},
               {"covered"}},
        Screen{"a notice over a page's title, with room over a list's rows",
               std::vector<Piece>{{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)},
                                  Label("Daily Awards", At(150, 1090, 200, 30)),
                                  Clipped(Label("Greenhollow 5", At(0, 0, 720, 1060)), At(0, 0, 720, 1060)),
                                  Notice(Frame(At(140, 1080, 440, 60), 0.94f, {9, 300}))},
               {"covered"}},
        Screen{"a notice over a list's rows and pictures, which fill the screen but for a title",
               {{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)},
                Button(Clipped(Label("", At(0, 0, 720, 1200)), At(0, 0, 720, 1200))),
                Clipped(Label("Lorne Grey", At(230, 500, 200, 30)), At(0, 0, 720, 1200)),
                Icon(At(140, 480, 80, 80)),
                Notice(Frame(At(140, 470, 440, 112), 0.94f, {9, 300}))},
               {}},
        Screen{"a notice over words, with the only gap beside a button that its own frame draws",
               WordsAroundAFramedButton(),
               {}},
        Screen{
            "a notice over the words of another",
            {{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)},
             Notice(Frame(At(140, 900, 440, 332), 0.94f, {11, 400}), 400),
             Notice(Clipped(Label("Power +623", At(180, 1100, 360, 32), {12, 11, 400}), At(180, 950, 360, 200)), 400),
             Notice(Frame(At(210, 1090, 300, 36), 0.94f, {9, 300}))},
            {"covered", "overlap"}},
        Screen{"a notice over what a dialog's dimmed screen hides",
               std::vector<Piece>{{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)},
                                  Label("Missions", At(200, 1090, 160, 30)),
                                  Frame(At(0, 0, 720, 1280), 0.75f, {5, 200}),
                                  Icon(At(200, 1060, 60, 60)),
                                  Notice(Frame(At(210, 1080, 300, 36), 0.94f, {9, 300}))},
               {"covered"}},
        Screen{"a tall notice over a dialog with no room for it anywhere",
               Dialog(Label("Price", At(200, 400, 320, 30))),
               {}},
        Screen{"a tall notice over a dialog's text, with room over a picture",
               Dialog(Icon(At(100, 100, 520, 300))),
               {"covered"}},
        Screen{"a tall notice over a dialog's picture, with no room anywhere",
               Dialog(Icon(At(100, 100, 520, 300)), At(140, 350, 440, 332)),
               {}},
        Screen{"a tall notice over a dialog's text, with room below",
               Dialog(Label("v1.0", At(20, 10, 60, 20))),
               {"covered"}},
        Screen{"a notice over a picture in the window's room, with room elsewhere",
               {{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)},
                Icon(At(200, 500, 300, 200)),
                Room(At(100, 400, 520, 400)),
                Notice(Frame(At(140, 450, 440, 200), 0.94f, {9, 300}))},
               {}},
        Screen{"a notice over a column of words, with room in line with the window's room beside it",
               {{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)},
                Label("Attack 20", At(100, 0, 200, 1280)),
                Room(At(340, 200, 380, 600)),
                Notice(Frame(At(140, 600, 300, 100), 0.94f, {9, 300}))},
               {"covered"}},
        Screen{"a notice over a column of words, with no room beside it",
               {{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)},
                Label("Attack 20", At(100, 0, 200, 1280)),
                Notice(Frame(At(140, 600, 300, 100), 0.94f, {9, 300}))},
               {}},
        Screen{"a notice over a column of words, with room over a card's face in the window's room over buttons",
               {{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)},
                Label("Attack 20", At(100, 0, 200, 1280)),
                Button(Label("", At(360, 200, 340, 600))),
                Room(At(340, 200, 380, 600), true),
                Notice(Frame(At(140, 600, 300, 100), 0.94f, {9, 300}))},
               {"covered"}},
        Screen{"a notice over a column of words, with a card's face in the window's room that keeps buttons",
               {{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)},
                Label("Attack 20", At(100, 0, 200, 1280)),
                Button(Label("", At(360, 200, 340, 600))),
                Room(At(340, 200, 380, 600)),
                Notice(Frame(At(140, 600, 300, 100), 0.94f, {9, 300}))},
               {}},
        Screen{"a notice over a list's words, with the window's room over rows full of its rows' words",
               LineOverRowsBesideRoom(RowsInRoom([](float y) {
                 return Label("Sword 120", At(100, y, 520, 30), {60, 100});
               })),
               {}},
        Screen{"a notice over a list's words, with its rows' buttons in the window's room over rows",
               LineOverRowsBesideRoom(RowsInRoom([](float y) {
                 return Button(Clipped(Label("", At(100, y, 520, 30)), At(0, 0, 720, 1280)));
               })),
               {}},
        Screen{"a notice over a list's words, with only its rows' cards in the window's room over rows",
               LineOverRowsBesideRoom(RowsInRoom([](float y) {
                 Piece card = Frame(At(100, y, 520, 30), 1, {61, 100});
                 card.rim = true;
                 return card;
               })),
               {"covered"}},
        Screen{"a notice over a row of a dialog, with room over a button's face that the dialog dims",
               {{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)},
                Button(Label("", At(0, 1000, 720, 280))),
                Frame(At(0, 1000, 720, 280), 0.75f, {5, 200}),
                Clipped(Label("Greenhollow 5", At(0, 0, 720, 1000)), At(0, 0, 720, 1000)),
                Notice(Frame(At(140, 500, 440, 112), 0.94f, {9, 300}))},
               {"covered"}},
        Screen{"a box of values over the top bar, with room below it but not clear of the bar a dialog dims",
               ValuesOverTopBar(900),
               {"covered"}},
        Screen{"a box of values over the top bar, with no room clear of it", ValuesOverTopBar(1180), {}},
        Screen{"a box of values over a dialog's words, whose only room clear of them crosses the window's rim",
               ValuesInWindow(200),
               {}},
        Screen{"a box of values over a dialog's words, with room clear of them below the window's rim",
               ValuesInWindow(360),
               {"covered"}},
        Screen{"a box of values over a dialog's words, whose room below the window holds the guide's box",
               WithGuideBox(ValuesInWindow(360), At(40, 40, 640, 210)),
               {}},
        Screen{"a box of values over the guide's box, with room clear of it and of all else",
               WithGuideBox({{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)}, ValuesBox(At(140, 620, 440, 200))},
                            At(40, 600, 640, 210)),
               {"covered"}},
        Screen{"a box of values over a picture, whose only room clear of all crosses the top bar's foot",
               ValuesOverPicture(270),
               {}},
        Screen{"a box of values over a picture, with room clear of all and of the top bar's foot",
               ValuesOverPicture(240),
               {"covered"}},
        Screen{"the guide's hand on the label of the button it points at, and over the cost beside it",
               {{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)},
                Label("Upgrade", At(300, 600, 120, 30)),
                Label("20 gold", At(430, 600, 100, 30)),
                Hand(At(380, 560, 70, 70), At(290, 590, 140, 50))},
               {"overlap"}},
        Screen{"the guide's hand on the label of the button it points at alone",
               {{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)},
                Label("Upgrade", At(300, 600, 120, 30)),
                Hand(At(380, 560, 70, 70), At(290, 590, 140, 50))},
               {}},
        Screen{"the guide's hand beside the button it points at, cut by the screen's edge",
               {{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)},
                Label("Upgrade", At(560, 600, 120, 30)),
                Hand(At(690, 560, 70, 70), At(550, 590, 140, 50))},
               {"off-screen"}},
        Screen{"the guide's box over a panel's words, clear of the hole and inside the screen",
               {{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)},
                Label("Send your pets", At(20, 900, 300, 24)),
                GuideBox(At(40, 850, 640, 210), At(290, 590, 140, 50))},
               {}},
        Screen{"the guide's box over the hole that it speaks of",
               {{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)},
                GuideBox(At(40, 420, 640, 210), At(290, 590, 140, 50))},
               {"overlap"}},
        Screen{"the guide's box with no hole, cut by the screen's foot",
               {{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)}, GuideBox(At(40, -20, 640, 210), std::nullopt)},
               {"off-screen"}},
        Screen{"the guide's box over the edge of a bar that shows",
               {{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)},
                AsBar(Frame(At(0, 0, 720, 112), 1), {7}),
                GuideBox(At(40, 90, 640, 104), std::nullopt)},
               {"over-bar"}},
        Screen{"the guide's box over a bar that a page hides",
               {{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)},
                AsBar(Frame(At(0, 0, 720, 112), 1), {7}),
                Frame(At(0, 0, 720, 1280), 1, {5, 200}),
                GuideBox(At(40, 90, 640, 104), std::nullopt)},
               {}},
        Screen{"a notice over the guide's hand, which it doesn't weigh",
               std::vector<Piece>{{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)},
                                  Hand(At(300, 500, 70, 70), At(200, 500, 100, 60)),
                                  Notice(Frame(At(140, 480, 440, 112), 0.94f, {9, 300}))},
               {}},
        Screen{"a button wholly past the screen's right edge",
               {{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)}, Button(Label("", At(740, 600, 160, 80)))},
               {"off-screen"}},
        Screen{"a button reaching past the screen's edge, which a player can still tap",
               {{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)}, Button(Label("", At(660, 600, 160, 80)))},
               {}},
        Screen{"an icon's button wholly past the screen's bottom",
               {{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)}, IconFace(At(300, -90, 72, 72))},
               {"off-screen"}},
        Screen{"an icon that is no button on a panel slid wholly out of the screen",
               {{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)}, Icon(At(760, 600, 72, 72))},
               {}},
        Screen{"a chat line that a player wrote as a placeholder looks",
               {Written(Label("%num% {0}", At(0, 0, 200, 24)))},
               {}},
        Screen{"a template's placeholder", {Label("Costs %num% gold", At(0, 0, 200, 24))}, {"placeholder"}},
        Screen{"a player's words still keep to their box and clear of other texts",
               {Written(Cut(Label("Ünïcødé 💎🐉 {0}", At(0, 0, 100, 24)))),
                Written(Label("ITEM_NAME", At(50, 4, 120, 24)))},
               {"cut", "overlap"}},
        Screen{"the bar's own parts",
               {AsBar(Frame(At(0, 1168, 720, 112), 1), {7}), Frame(At(6, 1170, 380, 100), 1, {8, 7})},
               {}},
        Screen{"two of the board's lines over each other", LinesOverWords(2000, {600, 620}), {"overlap"}},
        Screen{"the board's two lines one above the other", LinesOverWords(2000, {600, 640}), {}},
        Screen{"a box of values over one of the board's lines",
               {{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)},
                Notice(Frame(At(210, 600, 300, 36), 0.94f, {9, 300})),
                ValuesBox(At(140, 500, 440, 176))},
               {"overlap"}},
        Screen{"a box of values as tall as the screen over one of the board's lines: no place keeps them apart",
               {{.kind = Kind::Screen, .box = At(0, 0, 400, 400)},
                Notice(Frame(At(50, 200, 300, 36), 0.94f, {9, 300})),
                ValuesBox(At(0, 0, 400, 390))},
               {}},
        Screen{"a box of values over one of the board's lines, where neither alone had a place clear of the other, "
               "but both moved did",
               {{.kind = Kind::Screen, .box = At(0, 0, 400, 400)},
                Notice(Frame(At(50, 110, 300, 180), 0.94f, {9, 300})),
                ValuesBox(At(50, 130, 300, 180))},
               {"overlap"}},
        Screen{
            "a line over the top bar's announcement, with room only over a page's words", LineOverAnnouncement(0), {}},
        Screen{"a line over a text that another mask of the top bar clips, with room only over a page's words",
               LineOverAnnouncement(0, false),
               {"covered"}},
        Screen{"a tall line over a page's words, whose only room clear of them covers a figure that the top bar clips",
               LineUnderClippedFigure(120),
               {}},
        Screen{"a line over a page's words, with room clear of them and of the figure that the top bar clips",
               LineUnderClippedFigure(60),
               {"covered"}},
        Screen{"a line over the top bar's announcement, with room clear of all below it",
               LineOverAnnouncement(600),
               {"covered"}},
        Screen{"a line over words filling its column on a wide screen, with the screen beside them empty",
               Wide({Label("Attack 20", At(100, 0, 500, 720))}, Notice(Frame(At(200, 300, 300, 36), 0.94f, {9, 300}))),
               {"covered"}},
        Screen{"a line moved across a wide screen over words, its only room in that column far above where it rests",
               Wide({Label("Attack 20", At(0, 0, 1280, 560)), Label("Attack 20", At(0, 560, 750, 160)),
                     Label("Attack 20", At(1100, 560, 180, 160))},
                    MovedBy(Notice(Frame(At(780, 100, 300, 36), 0.94f, {9, 300})), {580, 0})),
               {}},
        Screen{"a line over the top bar's gold, which it could have kept off over a page's words",
               LineOverGold(1230),
               {"covered"}},
        Screen{"a line over a page's words, where every place covers some", LineOverGold(630), {}},
        Screen{
            "a line over words, with a gap 10 clear of the words around it", LineOverWordsWithGap(10, 0), {"covered"}},
        Screen{"a line over words, with a gap 10 clear of the letters around it but 4 of their lines below",
               LineOverWordsWithGap(10, 6),
               {}},
        Screen{"a line over words, with a gap that a fighter's bar held as the lines were placed",
               WithFighter(LineOverWordsWithGap(10, 0), At(300, 880, 100, 20)),
               {}},
        Screen{"a box of values over words, with a gap that only a fighter's bar holds",
               WithFighter(AsValues(LineOverWordsWithGap(10, 0)), At(300, 880, 100, 20)),
               {"covered"}},
        Screen{"a button a finger reaches over 44 x 44 on a phone",
               {{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)}, Tap(At(20, 20, 44, 44))},
               {"small"}},
        Screen{"a button of 48 x 48 and a long one 48 tall on a phone",
               {{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)}, Tap(At(20, 20, 48, 48)), Tap(At(20, 90, 600, 48))},
               {}},
        Screen{"a button 300 wide and 40 tall on a phone",
               {{.kind = Kind::Screen, .box = At(0, 0, 720, 1280)}, Tap(At(20, 20, 300, 40))},
               {"small"}},
        Screen{"a button of 60 x 60 on a wide screen, where a finger needs as much of its shorter side",
               {{.kind = Kind::Screen, .box = At(0, 0, 2276, 1280)}, Tap(At(20, 20, 60, 60))},
               {"small"}},
        Screen{"a window over another covering half its close", WindowUnder(At(80, 320, 560, 560)), {"peeking"}},
        Screen{"a window over another covering its close whole", WindowUnder(At(40, 280, 640, 640)), {}},
        Screen{"a small window over another, its close whole above", WindowUnder(At(160, 500, 400, 300)), {}},
        Screen{"a window over another covering half its help, which stood past its rim",
               WindowUnder(At(60, 300, 600, 580), At(50, 846, 58, 58), true),
               {"peeking", "past-rim"}},
        Screen{"a window over another as large, which covers its help in the corner within the rim whole",
               WindowUnder(At(60, 300, 600, 600), At(60, 844, 56, 56), true),
               {}},
        Screen{"a close reaching 14 past its window's right edge and top",
               WindowUnder({}, At(606, 846, 68, 68)),
               {"past-rim"}},
        Screen{"a close in its window's corner, within the rim", WindowUnder({}, At(604, 844, 56, 56)), {}},
        Screen{"a tap area reaching 16 past its picture over its left neighbour's right edge",
               Neighbours(At(100, 100, 100, 60), At(184, 100, 126, 60)),
               {"tap-over"}},
        Screen{"a cell reaching over its neighbour only where its list's mask cuts it off", MaskedNeighbours(200), {}},
        Screen{"tap areas meeting in the gap between two buttons",
               Neighbours(At(95, 95, 110, 70), At(205, 95, 110, 70)),
               {}},
        Screen{"a tap area reaching over its right neighbour's picture, which lies over it and takes those taps",
               Neighbours(At(100, 100, 126, 60), At(210, 100, 100, 60)),
               {}},
        Screen{"a button within a card whose tap area reaches over the card's picture",
               Neighbours(At(100, 100, 100, 60), At(184, 100, 126, 60), {61, 60, 100}),
               {}},
        Screen{"a badge drawn whole over its picture", PictureUnder(At(100, 100, 104, 104)), {"hidden"}},
        Screen{"a badge in its picture's corner", PictureUnder(At(104, 172, 31, 31)), {}},
        Screen{"a stand-in a unit wide under another",
               {Icon(At(118, 118, 1, 1), {41, 50, 100}), Frame(At(118, 118, 1, 1), 1, {42, 50, 100})},
               {}},
        Screen{"a chosen card over the picture, with its own",
               PictureUnder(At(100, 100, 104, 104), {Icon(At(112, 112, 80, 80), {43, 42, 50, 100})}),
               {}}));

TEST(LayoutRules, PlaceholdersAndIdsShownAsText) {
  for (const char* shown : {"Costs %num% gold", "Has %p1% damage", "Reach {0}", "Sent to %s", "$title", "Icon_Item_2",
                            "Btn_SendGift", "UI_Frame_Icon_TSYJ_grade2", "GuildNo_Main",
                            "Open AdventureQuest_FiveStars", "ITEM_NAME", "MSG_ID_4930", "NaN"}) {
    EXPECT_TRUE(Placeholder(shown)) << shown;
  }
  // A player names themself as they like, in chat, friends and rankings.
  for (const char* sound :
       {"100% off", "Lv. 12", "Closes in 00:00:00", "+5%", "Mira Fenwick", "x3 {bonus", "hero_01", "Hero_01", "HERO_01",
        "Dark_Knight", "MrBean_01", "xX_Slayer_Xx", "snake_case_fan", "50% to 60% more"}) {
    EXPECT_FALSE(Placeholder(sound)) << sound;
  }
  // The art's names are as lower case as a player's, but a player's names no picture of the game's.
  for (const char* art : {"quality_3", "Rank Red_Dot"}) EXPECT_TRUE(Placeholder(art)) << art;
  EXPECT_FALSE(Placeholder("quality_30"));
}

// The top bar's announcement, under its strip's mask, is a row to the placer and the check alike, which a line may
// cross; a text that another mask of the top bar clips is still one of its figures.
TEST(LayoutRules, OnlyTheTopBarsStripOfAnnouncementsExcusesWhatItsMaskClips) {
  StartUi();
  LoadContentTables();
  UIHolder& top = OpenPanel(UIPanelType::CommonTop);
  SceneObject& strip = *top.GetObj(5);
  strip.SetActive(true);
  const std::string said = "The arena opens at noon";
  top.GetObj(6)->GetComponent<gui::Text>()->SetText(said);
  const std::string name = strip.Name();
  for (const bool announcements : {true, false}) {
    SCOPED_TRACE(announcements ? "the strip of announcements" : "another mask");
    strip.SetName(announcements ? name : "Ticker");
    StepFrames(1);
    // The strip's words are the top bar's only ones that a mask clips, a list's row to the placer.
    const std::vector<NoticePlaces::Writing> read = NoticePlaces::ReadAfresh().writing;
    EXPECT_EQ(std::ranges::count_if(read,
                                    [](const NoticePlaces::Writing& writing) {
                                      return writing.figure && writing.kind == NoticePlaces::Writing::Kind::Row;
                                    }),
              announcements ? 0 : 1);
    const std::vector<Piece> pieces = ReadScreen();
    const auto piece = std::ranges::find(pieces, said, &Piece::text);
    ASSERT_NE(piece, pieces.end());
    EXPECT_TRUE(piece->clip);
    EXPECT_EQ(piece->announced, announcements);
  }
  strip.SetName(name);
  UIHub::CloseUI(UIPanelType::CommonTop);
}

// A row that a list's foot cuts through its words is a fault only where the list doesn't scroll, its lines fitting its
// view: a row standing past the foot of lines that fit, which no scrolling brings up. Where the lines are longer than
// the view, the row half shown at its foot scrolls into view.
TEST(LayoutRules, AListsFootCutsARowOnlyWhereTheListDoesNotScroll) {
  StartUi();
  StandInPanels standIns;
  standIns.Put(UIPanelType::MailMain);
  for (const int lines : {60, 300}) {
    SCOPED_TRACE(fmt::format("lines {} long in a view 100 tall", lines));
    gui::AddLibrary(fmt::format(R"(<Library><Template name="CutRow{0}"><Box panel="MailMain" size="400 400">
        <ScrollView size="300 100"><Box name="Content" anchor="top-left" size="300 {0}">
          <Text text="Greenhollow Ridge" anchor="top-left" y="-70" size="300 40"/></Box></ScrollView>
      </Box></Template></Library>)",
                                lines));
    UIHolder& panel = OpenPanel(UIPanelType::MailMain, fmt::format("CutRow{}", lines));
    StepFrames(1);
    std::vector<std::string> kinds;
    for (const Finding& finding : Check(ReadScreen())) kinds.push_back(finding.kind);
    if (lines < 100) {
      EXPECT_THAT(kinds, testing::Contains("clipped"));
    } else {
      EXPECT_THAT(kinds, testing::Not(testing::Contains("clipped")));
    }
    UIHub::CloseUI(panel.insID);
    StepSeconds(1);
  }
}

// The top bar's VIP mark stands over the power line, closer than a finger, and each is tapped over more than it draws:
// as laid out, their rooms meet in the gap between them; the line's room moved up over the mark's foot takes its taps.
TEST(LayoutRules, ATapAreaOverANeighboursPictureIsReadFromTheControlsAsDrawn) {
  StartUi();
  LoadContentTables();
  UIHolder& top = OpenTopBar();
  const Handle<SceneObject> vip = top.Object().FindInTree("Btn_Vip");
  const Handle<SceneObject> power = top.Object().FindInTree("Btn_PowerShow");
  ASSERT_TRUE(vip && power);
  // A VIP level's mark.
  vip->SetActive(true);
  vip->GetComponent<gui::Image>()->SetSprite(gui::FindSprite("Icon_Power"));
  const auto taps = [] {
    std::vector<std::string> over;
    for (const Finding& finding : Check(ReadScreen())) {
      if (finding.kind == "tap-over") over.push_back(finding.slot);
    }
    return over;
  };
  StepFrames(1);
  EXPECT_THAT(taps(), testing::IsEmpty());
  // The line's room, the bare hit area among its children, reaching up from the line as far as down.
  gui::RectTransform* room = nullptr;
  for (SceneObject* child : power->ChildList()) {
    if (!child->GetComponent<gui::Text>() && !child->GetComponent<gui::Image>() &&
        child->GetComponent<gui::Graphic>()) {
      room = child->GetComponent<gui::RectTransform>().Get();
    }
  }
  ASSERT_TRUE(room);
  room->SetAnchoredPosition(room->AnchoredPosition() + Vec2(0, 10));
  StepFrames(1);
  EXPECT_THAT(taps(), testing::ElementsAre(testing::HasSubstr("Btn_PowerShow")));
  UIHub::CloseUI(UIPanelType::CommonTop);
}

// A wrapped text is as wide as its longest line, to the placer and the check alike, wherever its alignment puts it: a
// notice may stand beside the lines of a box wider than them.
TEST(LayoutRules, AWrappedTextIsKeptClearOfByItsLinesNotItsBox) {
  StartUi();
  UIHolder& top = OpenPanel(UIPanelType::CommonTop);
  const Handle<gui::RectTransform> box = gui::CreateRect("Wrapped", &top.Object(), Vec2(240, 120));
  gui::Text& text = *box->Object().AddComponent<gui::Text>();
  const std::string said = "Chipped Sapphire of the Deep";
  text.SetText(said);
  text.SetWrap(true);
  for (const gui::TextAnchor alignment :
       {gui::TextAnchor::MiddleLeft, gui::TextAnchor::MiddleCenter, gui::TextAnchor::UpperRight}) {
    SCOPED_TRACE(EnumName(alignment));
    text.SetAlignment(alignment);
    StepFrames(1);
    const std::vector<Piece> pieces = ReadScreen();
    const auto piece = std::ranges::find(pieces, said, &Piece::text);
    ASSERT_NE(piece, pieces.end());
    ASSERT_TRUE(piece->keptBox);
    ASSERT_LT(piece->ink.Width(), piece->box.Width() - 20) << "the lines are narrower than the box";
    EXPECT_NEAR(piece->keptBox->min.x, piece->ink.min.x, 2);
    EXPECT_NEAR(piece->keptBox->max.x, piece->ink.max.x, 2);
    const std::vector<NoticePlaces::Writing> read = NoticePlaces::ReadAfresh().writing;
    EXPECT_TRUE(std::ranges::any_of(read, [&](const NoticePlaces::Writing& writing) {
      return glm::distance(writing.ink.min, piece->keptBox->min) < 0.5f &&
             glm::distance(writing.ink.max, piece->keptBox->max) < 0.5f;
    })) << "the placer reads the same lines";
  }
  // Shrunk to fit, smaller letters wrap otherwise, and their lines may reach further than the full size's.
  text.SetShrinkToFit(true);
  text.SetText("Emberforged Emberforged Emberforged Emberforged Emberforged Emberforged");
  StepFrames(1);
  const std::vector<Piece> pieces = ReadScreen();
  const auto shrunk = std::ranges::find_if(pieces, [](const Piece& piece) { return piece.text.starts_with("Ember"); });
  ASSERT_NE(shrunk, pieces.end());
  ASSERT_LT(shrunk->letterSize, 24) << "it shrinks";
  EXPECT_LE(shrunk->keptBox->min.x, shrunk->ink.min.x + 0.5f);
  EXPECT_GE(shrunk->keptBox->max.x, shrunk->ink.max.x - 0.5f);
  box->Object().Destroy();
  UIHub::CloseUI(UIPanelType::CommonTop);
}

// The check reads where a notice rests from how far its placer moved it: only while a placer keeps its box, since a
// box that none moves stands where it is put, wherever it stood before.
TEST(LayoutRules, ANoticesMoveIsReadOnlyWhileAPlacerKeepsItsBox) {
  StartUi();
  const Handle<gui::RectTransform> box = gui::CreateRect("Notice", &UIAsset::Instance()->Object(), Vec2(100, 40));
  const auto moved = [&] { return NoticePlaces::MovedOf(box->Object()); };
  EXPECT_FALSE(moved());
  NoticePlaces::Movable place(box);
  place.Move({0, 30});
  ASSERT_TRUE(moved());
  EXPECT_LT(glm::distance(*moved(), Vec2(0, 30)), 0.01f);
  NoticePlaces::Movable copy = place;
  copy.Move({0, 50});
  ASSERT_TRUE(moved());
  EXPECT_LT(glm::distance(*moved(), Vec2(0, 50)), 0.01f);
  EXPECT_LT(glm::distance(place.Moved(), Vec2(0, 50)), 0.01f) << "a copy moves from the same rest";
  place = {};
  EXPECT_TRUE(moved()) << "the copy still keeps it";
  copy = {};
  EXPECT_FALSE(moved()) << "no placer keeps it, though it stands where the last one moved it";
  // Put again where it stands, it rests there.
  NoticePlaces::Movable again(box);
  ASSERT_TRUE(moved());
  EXPECT_LT(glm::distance(*moved(), Vec2(0)), 0.01f);
  box->Object().Destroy();
}

// A line put over a tip, as a notice stands in the frame it comes, before the placer moves it off in the next: two
// looks within that frame find nothing, while over the tip a frame later it is found.
TEST(LayoutWatch, NoticesOverEachOtherCountOnceAFrameHasPassed) {
  StartUi();
  LoadContentTables();
  UIHudText_ValsChangeTip& tips = UIHudText_ValsChangeTip::Instance();
  tips.isEnable = true;
  tips.Show("Done! It is in your bag.");
  const auto board = UIHudText_CacheTwo::Instance();
  board->SetEnable(true);
  board->Show("Unlocked: Market!");
  StepFrames(3);
  const auto opening = [](const Handle<UIHolder>& view) { return view->animState() != UIStateType::None; };
  for (int frame = 0; frame < 60 && std::ranges::any_of(ShownViews(), opening); ++frame) StepFrames();
  const SceneObject& strip = *UIHub::GetHolders(UIPanelType::Tip_StrsChange).at(0)->GetObj(1);
  gui::RectTransform& line =
      *board->GetComponentsInChildren<HudNotifyer>(Inactive::Include).at(0)->GetComponent<gui::RectTransform>();
  const auto over = [&] {
    line.SetAnchoredPosition(line.AnchoredPosition() + NoticePlaces::OnScreen(strip).Center() -
                             NoticePlaces::OnScreen(line.Object()).Center());
  };
  over();
  std::vector<std::string> kinds;
  for (const Finding& finding : Check(ReadScreen())) kinds.push_back(finding.kind);
  ASSERT_THAT(kinds, testing::Contains("overlap"));
  Watch watch(Watch::Mode::Fail);
  watch.Look("the line put over the tip");
  watch.Look("looked at again in the same frame");
  EXPECT_NO_THROW(watch.Finish("one frame"));
  StepFrames();
  over();
  watch.Look("put over it again a frame later");
  EXPECT_THROW(watch.Finish("a frame later"), std::runtime_error);
}

// Two looks in one frame see one screen, as around a line that runs none: a finding of any kind counts only once a look
// in a later frame sees it still, or a list caught sliding back after a drag is taken for one at rest.
TEST(LayoutWatch, AFindingCountsOnlyOnceALaterFrameSeesItToo) {
  StartUi();
  UIHolder& top = OpenPanel(UIPanelType::CommonTop);
  const Handle<gui::RectTransform> box = gui::CreateRect("Unfilled", &top.Object(), Vec2(320, 60));
  gui::Text& text = *box->Object().AddComponent<gui::Text>();
  text.SetText("Costs %num% gold");
  StepFrames(1);
  std::vector<std::string> kinds;
  for (const Finding& finding : Check(ReadScreen())) kinds.push_back(finding.kind);
  ASSERT_THAT(kinds, testing::Contains("placeholder"));
  Watch watch(Watch::Mode::Fail);
  for (const char* where : {"the text shown", "a shot", "another shot"}) watch.Look(where);
  EXPECT_NO_THROW(watch.Finish("one frame"));
  StepFrames();
  watch.Look("a frame later");
  EXPECT_THROW(watch.Finish("a frame later"), std::runtime_error);
  box->Object().Destroy();
  UIHub::CloseUI(UIPanelType::CommonTop);
}

// A tip fades in where it will stand, and the looks after each line don't wait for it: a board's line over it is
// found while it still fades in.
TEST(LayoutWatch, ANoticeIsLookedAtWhileItFadesIn) {
  StartUi();
  LoadContentTables();
  UIHudText_ValsChangeTip& tips = UIHudText_ValsChangeTip::Instance();
  tips.isEnable = true;
  const auto board = UIHudText_CacheTwo::Instance();
  board->SetEnable(true);
  board->Show("Unlocked: Market!");
  StepFrames(60);
  tips.Show("Done! It is in your bag.");
  StepFrames();
  const Handle<UIHolder> tip = UIHub::GetHolders(UIPanelType::Tip_StrsChange).at(0);
  const SceneObject& strip = *tip->GetObj(1);
  gui::RectTransform& line =
      *board->GetComponentsInChildren<HudNotifyer>(Inactive::Include).at(0)->GetComponent<gui::RectTransform>();
  const auto over = [&] {
    line.SetAnchoredPosition(line.AnchoredPosition() + NoticePlaces::OnScreen(strip).Center() -
                             NoticePlaces::OnScreen(line.Object()).Center());
  };
  Watch watch(Watch::Mode::Fail);
  for (const char* where : {"the tip opened", "a frame later"}) {
    over();
    ASSERT_NE(tip->animState(), UIStateType::None) << "it still fades in after " << where;
    watch.Look(where);
    StepFrames();
  }
  EXPECT_THROW(watch.Finish("a tip fading in"), std::runtime_error);
}

// A passing tip fades in over its first frames, and the reader looks past what a clip plays on: asked for the tip's
// type, it reads the tip through its fade, where it stands, and as it hides what lies under it once faded in, so that
// a check of what the tip lies over sees it as it will be seen.
TEST(LayoutRules, ANoticeAskedForIsReadWhileItsClipPlays) {
  StartUi();
  LoadContentTables();
  UIHudText_ValsChangeTip& tips = UIHudText_ValsChangeTip::Instance();
  tips.isEnable = true;
  tips.Show("Done! It is in your bag.");
  StepFrames(3);
  const Handle<UIHolder> tip = UIHub::GetHolders(UIPanelType::Tip_StrsChange).at(0);
  const SceneObject& strip = *tip->GetObj(1);
  const auto playing = [&] {
    return std::ranges::any_of(tip->Object().GetComponentsInChildren<ClipPlayer>(),
                               [](const auto& clip) { return clip->IsPlaying(); });
  };
  ASSERT_TRUE(playing()) << "it fades in";
  const auto frames = [](const std::vector<Piece>& pieces) {
    std::vector<Piece> found;
    for (const Piece& piece : pieces) {
      if (piece.kind == Piece::Kind::Frame && piece.panel.starts_with("Tip_StrsChange")) found.push_back(piece);
    }
    return found;
  };
  EXPECT_THAT(frames(ReadScreen()), testing::IsEmpty());
  const std::vector<Piece> read = frames(ReadScreen(UIPanelType::Tip_StrsChange));
  const Rect stands = NoticePlaces::OnScreen(strip);
  const auto there = std::ranges::find_if(read, [&](const Piece& piece) {
    return glm::distance(piece.box.min, stands.min) < 1 && glm::distance(piece.box.max, stands.max) < 1;
  });
  ASSERT_NE(there, read.end()) << "where the strip stands";
  EXPECT_THAT(frames(ReadScreen(UIPanelType::Tip_ValsChange)), testing::IsEmpty()) << "only the type asked for";
  for (int frame = 0; frame < 60 && playing(); ++frame) StepFrames();
  ASSERT_FALSE(playing());
  const std::vector<Piece> rested = frames(ReadScreen());
  ASSERT_THAT(rested, testing::Not(testing::IsEmpty()));
  EXPECT_GT(there->shade, 0);
  EXPECT_NEAR(there->shade, rested.front().shade, 0.01) << "it hides as much as once faded in";
  for (int frame = 0; frame < 600 && !UIHub::GetHolders(UIPanelType::Tip_StrsChange).empty(); ++frame) StepFrames();
}

class LayoutFightTest : public CampaignTest {};

// In a fight the board's lines keep off the hero and its health bar as they stood when the lines were placed, which
// the check reads from the board: without them it took the place over the hero for a clear one, and named what the
// lines covered instead.
TEST_F(LayoutFightTest, ReadsTheFightersBarsTheBoardsLinesKeptOff) {
  StartUi();
  Play();
  ShowTheHeldFight();
  // The camera comes to rest first: the lines don't follow the hero as it comes, where no bar comes onto them.
  StepSeconds(1);
  const Handle<UIHudText_CacheTwo> board = UIHudText_CacheTwo::Instance();
  ASSERT_TRUE(board);
  board->SetEnable(true);
  board->Show("Unlocked: Pets!");
  StepSeconds(0.5f);
  const Rect area = NoticePlaces::Read().area;
  const Vec2 feet =
      area.min + Vec2(Camera::Main()->WorldToScreenPoint(Hero().Position())) * area.Size() / screen::Size();
  const auto hero = [&](const Piece& piece) {
    return piece.fighter && piece.box.min.x <= feet.x && feet.x <= piece.box.max.x &&
           std::abs(piece.box.min.y - feet.y) < 1;
  };
  EXPECT_THAT(ReadScreen(), testing::Contains(testing::Truly(hero)))
      << "the hero's feet at " << feet.x << ", " << feet.y;
  board->ClearAll();
  StepFrames(2);
  EXPECT_THAT(ReadScreen(), testing::Not(testing::Contains(testing::Field(&Piece::fighter, true)))) << "no line stands";
}

}  // namespace
}  // namespace tavu::playtest::layout
