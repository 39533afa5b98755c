#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace tavu {

class SceneObject;
namespace gui {
class RectTransform;
struct Sprite;
class Text;
}  // namespace gui

/// Where the passing notices stand: the unlock notices and the value tips keep clear of what the shown panels write
/// (titles, tabs, counts, captions and buttons), of the pictures they show and of each other. Only where no such place
/// is free do they cover something: what a dimmed screen lies over, then the rims of windows and of the cards and
/// insets within them, red dots, titles' bands and the bars, which hold no words, then a scrolling list's rows and
/// pictures, before fixed texts and buttons, as little as they can and near where they rest. A window may declare rooms
/// where they may stand over its own pictures, elements tagged `NoticeRoom`: there a notice may also move sideways. One
/// tagged `NoticeRoomOverButtons` lets its buttons' faces yield too, as a card that is a button yields its picture but
/// not its words; one tagged `NoticeRoomOverRows` lets its list's rows yield, so that a notice passes over their
/// pictures and card edges before it covers a title or a bar, though a clear place comes first; their words
/// and buttons weigh there as they do elsewhere. A picture tagged `NoticeSubject`, of what the window is about, weighs
/// as a word; a greyed button's face as a picture. A one-line tip and the board's lines stand out of a window's cards
/// and insets, where they would read as one more of their lines, before they cover anything a player reads: within one
/// only where every other place covers something too, or over one whole. Rectangles are in the units of the screen's
/// canvas, y up.
namespace NoticePlaces {

/// Something a panel shows that a notice keeps clear of.
struct Writing {
  enum class Kind {
    /// A text or a button outside the lists.
    Fixed,
    /// A row of a list, which its mask clips.
    Row,
    /// An icon, an item's frame, a portrait or a model's picture.
    Picture,
    /// Anything beneath a dialog's dimmed screen, which still shows through.
    Dimmed,
    /// The rim of a window, a card or an inset, and a title's band, a ribbon, a title bar or a red dot, whole:
    /// covered before a list's row, and where a row is covered anyway, weighed as more of one.
    Frame,
    /// The bands of the top and bottom bars, but the top bar's foot over the rim along its edge, where the board's
    /// lines rest: weighed as a frame.
    /// The value bars drawn in them, as the hero's health, are fixed texts, in the foot too (`gauge`).
    Bar,
    /// A picture, a row or a button's face in a room that lets notices pass over it: a place over it comes after every
    /// clear one and before any that covers something read.
    Yielded,
  };
  Rect ink;
  Kind kind = Kind::Fixed;
  /// A button's face, which a room over buttons lets a notice cover.
  bool face = false;
  /// The object of the outermost window that shows it, whose rooms alone it yields to; 0 outside the windows.
  int window = 0;
  /// In one of its list's items, which a room over rows yields though no mask clips the list.
  bool item = false;
  /// In an item that its list's mask shows only in part, scrolled half out of view, though the view would hold it
  /// whole: a player reads its words once it scrolls in, so a notice that must hide a row's words hides these before a
  /// word of a row shown whole.
  bool partShown = false;
  /// The drawn edge of a card or an inset, as thin as it is drawn: weighed by the length of it that a notice crosses,
  /// not by the room that it keeps from it.
  bool edge = false;
  /// Beneath a dialog's dimmed screen, what it is there: a dimmed text or button still weighs more than a dimmed
  /// picture, frame or bar.
  Kind beneath = Kind::Fixed;
  /// Letters, or the picture of what the window is about, which weighs as they do: a room over rows doesn't yield
  /// them, nor their buttons' faces, so that a notice passes over a list's pictures and card edges, not its words.
  bool words = false;
  /// A value's bar drawn in a bar's band, as the hero's experience and health: read as a fixed text, and still so
  /// beneath a dialog's dimmed screen, through which it shows, so that a notice covers it only where every other place
  /// covers more of what is fixed.
  bool gauge = false;
  /// A figure of the top bar or of an item it shows, as the gold and the hero's power, or one of its value's bars:
  /// read at every moment, so a notice covers one only where every other place covers one too, whether a mask clips it
  /// or not; but for the announcements that its strip's mask clips along its foot (`NoticeRules::IsTopBarFigure`).
  /// Beneath a dialog's dimmed screen, through which it shows, the board's lines still weigh it so.
  bool figure = false;
  /// What frames the screen and the window on it: the bars' bands, titles' bands and windows' rims. A box of values
  /// keeps off it before anything else, the top bar's foot too, so that it stands wholly within a window or beside it;
  /// off a bar beneath a dialog's dimmed screen right after what a player reads.
  bool framing = false;
  /// The top bar's foot, where the board's lines rest: only a box of values weighs it.
  bool foot = false;
  /// Where something hidden comes up at any moment, as the fight's combo counter between two runs of hits: only a box
  /// of values, which stays for seconds, weighs it, and only where that leaves it a place clear of all else
  /// (`ClearForValues`).
  bool comingUp = false;
  /// A health bar over a fighter near the hero, or the hero's bar down to its feet, as the fight draws them at the
  /// moment the lines are placed: only the board's lines weigh it, as a fixed text, so that they don't settle over the
  /// hero.
  bool fighter = false;
  /// A text's letters: a one-line tip beside them, at their height, would read as part of their line.
  bool letters = false;
  /// A title's band, a ribbon or a window's title bar, read with the title on it: the board's lines weigh it as what a
  /// player reads, where a box crosses it as a frame.
  bool title = false;
  /// The whole area of a card or an inset in a window, as a skill's card or an item's description box: a one-line tip
  /// or a board's line standing partly or wholly within it reads as one of its lines, so it stands clear of it where it
  /// may, or covers it whole. Nothing else weighs it, nor does anything beneath a dialog's dimmed screen.
  bool card = false;
  /// The bottom bar's band: beneath a dialog's dimmed screen too, a board's line over it reads as one of its tabs.
  bool bottom = false;
  bool operator==(const Writing&) const = default;
};

/// Where a window lets notices stand over what it shows: its pictures always, and what it hides beneath it.
struct Room {
  Rect area;
  /// Its buttons' faces yield too, but not their words.
  bool faces = false;
  /// Its list's rows yield too, their pictures, bands and card edges, but not their words and buttons, whether the list
  /// scrolls or not.
  bool rows = false;
  /// The object of the window that declares it.
  int window = 0;
  /// Only for the board's lines and the strips, not a box of values: the foot of a screen taller than wide.
  bool linesOnly = false;
  bool operator==(const Room&) const = default;
};

/// How a room yields what lies in it: not at all, wholly, or still weighed, as what a player reads but may do without
/// for a moment.
enum class Yield { No, Wholly, Weighed };

/// A window's room lies over what it hides beneath it, and over its own pictures, which still weigh a little; some over
/// its own buttons' faces or its list's rows too, but for the rows' words and buttons, which a player reads there as
/// anywhere else. Another window's, drawn within it, are that window's to give.
Yield YieldOf(const Writing& writing, const Room& room);

/// What is drawn now that a notice keeps clear of: the texts, buttons and pictures on the screen that nothing opaque
/// covers, but for the labels that follow the world's fighters, as damage numbers do; and a shown lesson's box with the
/// face over its edge, whole, as a figure of the top bar.
struct Screen {
  Rect area;
  std::vector<Writing> writing;
  /// The band that the window on top keeps for the lines of what was gained, if it keeps one.
  std::optional<Rect> linesBand;
  /// Where the windows on top let notices stand; what yields there counts as `Yielded`, but what a dimmed screen lies
  /// over, which counts as nothing written.
  std::vector<Room> rooms;
  /// A page's backdrop or a dialog's dimmed screen lies beneath the windows on top: across a wide screen, a notice
  /// stands beside them only where every place over them covers more than what their rooms yield and what the dimmed
  /// screen lies over.
  bool paged = false;
  /// Across a screen wider than tall, where a page is on top, its column: what it shows below its title bar, as wide as
  /// its words, buttons and pictures stand, not its backdrop or the bands across the screen. A one-line tip stands
  /// within it, over anything but its fixed texts and buttons, before it stands beside it.
  std::optional<Rect> column;
  /// Where a dialog is on top of its dimmed screen, its window's frame: a one-line tip further from it than it is tall
  /// stands apart from the window it speaks of, as one beside a page does.
  std::optional<Rect> window;
  /// Which read this is: another only once what it reads has changed, not for every change that the engine counts. 0
  /// before the interface exists.
  std::uint64_t version = 0;
  /// Which whole read it comes from: the same while only the town's titles move and are read again alone.
  std::uint64_t whole = 0;
};

/// A one-line tip standing there leaves the screen's column, the page's held sideways (`Screen::column`).
bool OffColumn(const Rect& box, const Screen& screen);

/// Empty before the interface's root exists. Kept until something on the screen changes; while only the town's titles
/// move, only they are read again.
const Screen& Read();
/// The same, read whole now, as `Read` must find it.
Screen ReadAfresh();

/// Adds, on the screen's canvas, where what is hidden now may come up at any moment stands, as the fight's combo
/// counter between runs while the fight's screen is up: none elsewhere. Set while there is a fight to show.
inline std::function<void(std::vector<Rect>&)> addComingUp;

/// A notice keeps so far off a sign of the town's buildings, in the same dark pill as its own, so as not to read as
/// one more of them, and off the house beneath it, so deep below the sign.
inline constexpr float kSignRoom = 24, kHouseBelow = 72;

/// What a notice keeps off around a town's sign standing there, the house beneath it too: weighed as a fixed text, so
/// a place clear of it comes first, and where none is, the notice stands where it covers the least of it.
Rect SignKept(const Rect& sign);

/// The box of values there covers nothing on the screen, nor the room kept around it.
bool ClearForValues(const Rect& box, const Screen& screen);

/// Into `comingUp`, where something may come up on the screen (`addComingUp`), unless a page or a dialog lies over it.
void AddComingUp(const Screen& screen, std::vector<Rect>& comingUp);

/// How far from the hero, in metres, a fighter's health bar counts among those the board's lines keep off.
inline constexpr float kFightersReach = 6;

/// Adds to the screen, as `Writing::fighter`, where the health bars over the hero, with the hero beneath its own, and
/// over the fighters within `kFightersReach` of it stand on its canvas now, as the fight draws them: none outside a
/// fight.
void AddFightersBars(Screen& screen);

/// Where, by its lower left corner, a box of the size may stand in the room, within the area: across the room and
/// within its height, or in its middle where it is taller, its room off the area's sides too where the room holds it
/// so, as well as against them. None where the room is narrower than the box.
std::vector<Vec2> RoomPlaces(const Rect& room, Vec2 size, const Rect& area);

/// Every move that `Place` tries for a box that rests there on a screen of the area, with rooms of those areas, in the
/// order it tries them: no move first, then up and down, to the rooms' places, and across a screen wider than tall. A
/// box resting past the screen's side moves up and down pulled within it, its room off the side where the screen holds
/// it so: no place past the edge is tried.
std::vector<Vec2> Tried(const Rect& rest, const Rect& area, const std::vector<Rect>& rooms);

/// How far to move a box from where it rests, so that it comes near nothing written and none of `taken`, and stays on
/// the screen, its room off the sides where it moves across: up or down, to one of the places of the screen's rooms,
/// or across a screen wider than tall near the
/// height where it rests; the nearest such place; where none is free, the one that covers the least of the fixed texts
/// and buttons, then one that covers nothing read but what a room yields, then one that covers no words or pictures
/// but frames and bars, and then the one that cuts the fewest of a list's words (of its rows shown whole), each counted
/// whole however little of it is hidden, then the one that leaves the fewest of them showing in part, then the one that
/// stands within the room of the fewest of the others, flush against their line, then the one that leaves the fewest
/// words of a row half out of view showing in part, and the least of the rest (frames and
/// bars weighing more than rows), a near place before a far one that covers a little less.
Vec2 Place(const Rect& rest, const Screen& screen, const std::vector<Rect>& taken);

/// How tall the row across a tall screen's foot is where the board's lines may stand when no other place is clear.
inline constexpr float kFootRow = 96;

/// So many places at most are tried in choosing boxes together, which bounds the time it takes where much is covered.
inline constexpr std::size_t kTriedTogether = 20000;

/// What choosing places together took, counted.
struct Work {
  /// Places the search together tried, in the order of their rankings, each once for every choice it was tried in.
  std::size_t tried = 0;
  /// Places that a ranking sorted beyond its front.
  std::size_t sorted = 0;
  /// Places whose tries were counted rather than walked in order.
  std::size_t counted = 0;
};

/// How the search together goes through a box's places. The plain way walks each in the order of its ranking. Where
/// the walk reads past a ranking's front, the quick way counts the tries the rest would take without sorting them, if
/// none of them can change the choice; it chooses as the plain way does and counts the same tries.
enum class Search { Quick, Plain };

/// How far to move each of the boxes from where it rests, so that they keep clear of each other and cover least
/// between them: each is placed as `Place` does, clear of those placed before it, in the order that covers least; or,
/// where every order still covers something, at the places that keep clear of each other and cover least together,
/// though one of them is not that box's own best. `work`, when given, counts what the search together did. The first
/// `values` of them are boxes of values, which keep off what frames the screen and its window (`Writing::framing`)
/// before they weigh anything else.
std::vector<Vec2> PlaceTogether(const std::vector<Rect>& rests, const Screen& screen, Work* work = nullptr,
                                Search search = Search::Quick, std::size_t values = 0);

/// As `PlaceTogether`, with the board's lines last, the upper first: they move as one, unless they can't stand so clear
/// of all and cover less apart, in one column, each right below the one before it (no further than the two are tall),
/// as the lower moves up when the upper ends. On a screen taller than wide, where that still covers something, the
/// lines may also stand across the screen's foot (`kFootRow`), beside a page's buttons there, if that covers less. A
/// move for each of the boxes, then for each line. The `tips` boxes after the boxes of values are one-line tips, which
/// a place clear of all keeps off a text's line where another is clear too, but where they rest; the lines keep so off
/// a place between two texts' letters on their line (those a dialog dims too), and weigh a title's band as a list's
/// row; beneath a dialog they keep off the dimmed title bar, a place beside dimmed pictures or texts at their height, a
/// dimmed text's letters in part and the dimmed bottom bar before the rest of what it dims. A one-line tip keeps to the
/// column of a page held sideways (`Screen::column`) before anything but fixed texts and buttons, and over a dialog to
/// its window's side (`Screen::window`), off the dimmed bars' bands where it may, but first off the texts and buttons
/// of the page beneath the dialog, which it would otherwise hide as if they were gone. Given `standing`, it counts the
/// lines that show: where the lines would cover what a player reads (words, buttons, a list's rows, pictures) and the
/// upper alone would not, only the upper stands, where it would alone, and the lower wait for their turn. To `stay`,
/// the lines stand where they rest if that covers nothing and the boxes keep clear of them there. Each box's places
/// are weighed once, though it tries them together and apart, with the foot's row and without: `weighs`, when given,
/// counts how many times a place was weighed.
std::vector<Vec2> PlaceWithLines(const std::vector<Rect>& rests, const std::vector<Rect>& lines, const Screen& screen,
                                 std::size_t values = 0, std::size_t tips = 0, std::size_t* standing = nullptr,
                                 bool stay = false, std::size_t* weighs = nullptr);

/// Drawn from a glyph, a lettering, a picture file or an icon sheet, as opposed to a frame or a shape of the theme:
/// an icon, or the picture of a thing such as a creature's portrait. A sprite the content doesn't declare is a
/// downloaded picture.
bool IsIcon(const gui::Sprite& sprite);

/// Where the letters stand around the text's box, in its own space, as a notice keeps clear of them: its lines' width
/// as wrapped, the longest of them, and their height, placed as it aligns them. Only a text that shrinks to fit stays
/// within its box.
Rect Letters(const gui::Text& text);

/// The object's rectangle on the screen's canvas.
Rect OnScreen(const SceneObject& object);

/// How far the notices' placer has moved the object, the box of a `Movable`, from where it rests, in the canvas's
/// units; none where no `Movable` keeps such a box, or no longer: the move is read from the one that moves it.
std::optional<Vec2> MovedOf(const SceneObject& object);

/// A box that notices move up or down from where its template puts it.
class Movable {
 public:
  Movable() = default;
  /// It rests where it is now. Where its frame is drawn within it, below an empty margin, only the frame is weighed.
  explicit Movable(Handle<gui::RectTransform> rect, Handle<gui::RectTransform> drawn = {});

  /// Shown, and faded in far enough to be seen.
  bool Shown() const;
  /// Where what it draws rests, on the screen's canvas.
  Rect Rest() const;
  /// How far from there it stands, in the canvas's units, y up.
  Vec2 Moved() const;
  /// Puts it so far from where it rests.
  void Move(Vec2 by);

 private:
  Handle<gui::RectTransform> rect_, drawn_;
  /// Where it rests, one record that `MovedOf` reads too while this or a copy of it keeps the box.
  std::shared_ptr<const Vec2> rest_;
};

}  // namespace NoticePlaces
}  // namespace tavu
